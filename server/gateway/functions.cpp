// The edge function "update_source": prepares the signed-in user's own data. It runs the database's
// edge.update_source() in the caller's role with the caller's claims, exactly like a procedure call.
#include "framing.h"
#include "rpc.h"
#include "services.h"

namespace tallyra {

namespace {

void fail(httplib::Response &res, int status, const json &body)
{
    send_json(res, status, body);
}

void update_source(Context &ctx, const httplib::Request &req, httplib::Response &res)
{
    if (!check_api_key(ctx, req, res)) return;
    // The platform's own JWT check comes first: a missing or bad token never reaches the function.
    auto bearer = bearer_token(req);
    if (bearer && bearer->empty()) {
        fail(res, 401, json{{"code", 401}, {"message", "Missing authorization header"}});
        return;
    }
    JwtCheck check = bearer ? jwt_verify(*bearer, ctx.settings.jwt_secret, unix_now()) : JwtCheck{};
    if (check.outcome != JwtCheck::Outcome::valid) {
        fail(res, 401, json{{"code", 401}, {"message", "Invalid JWT"}});
        return;
    }
    if (check.claims.value("role", "") != "authenticated" || !check.claims.contains("sub")) {
        fail(res, 401, json{{"error", "A signed-in user is required"}});
        return;
    }
    if (!is_json_content_type(req)) {
        fail(res, 415, json{{"error", "Send the body as application/json"}});
        return;
    }
    json body = json::parse(req.body, nullptr, false);
    if (body.is_discarded() || !body.is_object()) {
        fail(res, 400, json{{"error", "The body must be a JSON object"}});
        return;
    }
    auto uid = body.find("uid");
    if (uid == body.end() || !uid->is_string()) {
        fail(res, 400, json{{"error", "\"uid\" (text) is required"}});
        return;
    }
    Caller caller{"authenticated", check.payload_text, check.claims};
    try {
        auto lease = ctx.api_pool->acquire();
        auto value = call_as(lease.get(), caller, "POST", req.path, false, "select edge.update_source($1::uuid)",
                             {uid->get<std::string>()});
        send_json(res, 200, value ? *value : std::string("null"));
    } catch (const PgError &e) {
        int status = e.sqlstate == "42501"                                       ? 403
                     : (e.sqlstate == "P0001" || e.sqlstate.rfind("22", 0) == 0) ? 400
                                                                                 : 500;
        fail(res, status, json{{"error", e.what()}, {"code", e.sqlstate}});
    } catch (const Overloaded &e) {
        fail(res, 503, json{{"error", e.what()}});
        res.set_header("Retry-After", kRetryAfterSeconds);
    } catch (const DbUnavailable &e) {
        fail(res, 503, json{{"error", "The database is not reachable"}});
    }
}

} // namespace

void register_functions(httplib::Server &server, Context &ctx)
{
    const std::size_t limit = ctx.settings.max_body_bytes;
    server.Post(
        "/functions/v1/update_source",
        bounded(limit, [&ctx](const httplib::Request &req, httplib::Response &res) { update_source(ctx, req, res); }));
    auto unknown = [](const httplib::Request &, httplib::Response &res) {
        send_json(res, 404, json{{"code", "NOT_FOUND"}, {"message", "Requested function was not found"}});
    };
    server.Post(R"(/functions/v1/.*)", bounded(limit, unknown));
    server.Get(R"(/functions/v1/.*)", unknown);
}

} // namespace tallyra
