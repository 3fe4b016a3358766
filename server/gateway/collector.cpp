// A local collector for the measurement protocol the app's analytics plug-in speaks. Like the real
// endpoint, /mp/collect answers 204 to anything it received and silently drops what is invalid;
// /debug/mp/collect stores nothing and answers with validation messages. Anybody may send, so what is
// stored is bounded: the protocol's own limits on sizes and counts, and a request rate per address
// (the only answers that are not 2xx: 413 and 429).
#include <regex>
#include <set>

#include "framing.h"
#include "services.h"

namespace tallyra {

namespace {

// Passes 1 to 40 characters: one ASCII letter, then up to 39 letters, digits or underscores. An
// empty string fails, which validate() relies on to refuse events without a usable name. Event
// names and parameter names both go through here.
bool valid_name(const std::string &name)
{
    static const std::regex pattern("^[A-Za-z][A-Za-z0-9_]{0,39}$");
    return std::regex_match(name, pattern);
}

// The match is case-sensitive and takes either route: a reserved prefix or an exact entry in the
// set. So "ga_total" is refused by prefix and "error" by the set, while "error_shown" passes.
bool reserved_event(const std::string &name)
{
    static const std::set<std::string> reserved = {"ad_activeview",
                                                   "ad_click",
                                                   "ad_exposure",
                                                   "ad_impression",
                                                   "ad_query",
                                                   "adunit_exposure",
                                                   "app_clear_data",
                                                   "app_install",
                                                   "app_update",
                                                   "app_remove",
                                                   "error",
                                                   "first_open",
                                                   "first_visit",
                                                   "in_app_purchase",
                                                   "notification_dismiss",
                                                   "notification_foreground",
                                                   "notification_open",
                                                   "notification_receive",
                                                   "os_update",
                                                   "screen_view",
                                                   "session_start",
                                                   "user_engagement"};
    // rfind with position 0 can only match at the start of the name, so this is a prefix test that
    // does not search the rest of the string.
    for (const char *prefix : {"_", "firebase_", "ga_", "google_", "gtag."})
        if (name.rfind(prefix, 0) == 0) return true;
    return reserved.count(name) > 0;
}

// Both arrays can be filled by the same request: a bad event leaves a message while its good
// neighbours still land in valid_events. An empty messages array means that nothing was objected
// to.
struct Validation {
    json messages = json::array();
    // Holds rebuilt events, not the sender's objects. Each has exactly the keys name, params and
    // timestamp_micros, and the insert in collect() reads them by those names, so the two must
    // change together.
    json valid_events = json::array();
    void add(const std::string &path, const std::string &description, const std::string &code)
    {
        messages.push_back(json{{"fieldPath", path}, {"description", description}, {"validationCode", code}});
    }
};

// Gathers as many messages as it can instead of stopping at the first fault. It returns early only
// where going on makes no sense: a body that is no object, or an events member that is missing,
// empty or too long. The start of each fieldPath matters, because collect() uses it to tell event
// faults from request faults.
Validation validate(const httplib::Request &req, const json &body)
{
    Validation v;
    if (!body.is_object()) {
        v.add("", "Unable to parse Measurement Protocol JSON payload.", "VALUE_INVALID");
        return v;
    }
    // The query parameter decides the kind of stream. When both ids are sent the app rules apply,
    // so app_instance_id is required and client_id is not.
    bool app_stream = req.has_param("firebase_app_id");
    if (!app_stream && !req.has_param("measurement_id"))
        v.add("firebase_app_id", "Measurement requires a firebase_app_id or a measurement_id.", "VALUE_REQUIRED");
    if (!req.has_param("api_secret")) v.add("api_secret", "Measurement requires an api_secret.", "VALUE_REQUIRED");
    static const std::regex hex32("^[0-9a-fA-F]{32}$");
    // An absent parameter reads as an empty string and passes here; the required ones were already
    // reported above.
    for (const char *key : {"firebase_app_id", "measurement_id", "api_secret"})
        if (req.get_param_value(key).size() > 100)
            v.add(key, std::string("Measurement ") + key + " is longer than 100 characters.", "VALUE_INVALID");
    // Here the ids are optional and only their type and size are checked. A web request with a
    // client_id of 5 therefore gets two messages: VALUE_INVALID here and VALUE_REQUIRED below.
    for (const char *key : {"client_id", "user_id"}) {
        auto id = body.find(key);
        if (id != body.end() && (!id->is_string() || id->get<std::string>().size() > 256))
            v.add(key, std::string("Measurement ") + key + " must be text of at most 256 characters.", "VALUE_INVALID");
    }
    if (app_stream) {
        auto id = body.find("app_instance_id");
        if (id == body.end() || !id->is_string())
            v.add("app_instance_id", "Measurement requires an app_instance_id.", "VALUE_REQUIRED");
        else if (!std::regex_match(id->get<std::string>(), hex32))
            v.add("app_instance_id",
                  "Measurement app_instance_id is expected to be a 32 digit hexadecimal number but was ["
                      + std::to_string(id->get<std::string>().size()) + "] digits.",
                  "VALUE_INVALID");
    } else {
        auto id = body.find("client_id");
        if (id == body.end() || !id->is_string() || id->get<std::string>().empty())
            v.add("client_id", "Measurement requires a client_id.", "VALUE_REQUIRED");
    }
    auto events = body.find("events");
    if (events == body.end() || !events->is_array() || events->empty()) {
        v.add("events", "Measurement requires at least one event.", "VALUE_REQUIRED");
        return v;
    }
    // 25 events pass; with 26 none is examined and valid_events stays empty, so nothing of the
    // batch is stored.
    if (events->size() > 25) {
        v.add("events", "Measurement has more than 25 events.", "EXCEEDED_MAX_ENTITIES");
        return v;
    }
    for (std::size_t i = 0; i < events->size(); ++i) {
        const json &e = (*events)[i];
        std::string at = "events[" + std::to_string(i) + "]";
        // Falls back to an empty name when the event is no object or its name is missing or not
        // text. valid_name() then refuses it, so past that check e is known to be an object.
        std::string name =
            e.is_object() && e.contains("name") && e["name"].is_string() ? e["name"].get<std::string>() : "";
        if (!valid_name(name)) {
            v.add(at + ".name",
                  "Event at index: [" + std::to_string(i) + "] has invalid name [" + name
                      + "]. Names must start with an alphabetic character.",
                  "NAME_INVALID");
            continue;
        }
        if (reserved_event(name)) {
            v.add(at + ".name",
                  "Event at index: [" + std::to_string(i) + "] has name [" + name + "] which is reserved.",
                  "NAME_RESERVED");
            continue;
        }
        // Missing params count as an empty object, but an explicit null is not an object and makes
        // the event invalid.
        json params = e.contains("params") ? e["params"] : json::object();
        bool ok = params.is_object() && params.size() <= 25;
        if (!ok)
            v.add(at + ".params", "Event at index: [" + std::to_string(i) + "] has invalid params.", "VALUE_INVALID");
        // The ok test comes first because key() may only be called on an object's iterator. It
        // also ends the loop at the first bad parameter, so an event gets at most one message
        // about its params.
        for (auto it = params.begin(); ok && it != params.end(); ++it) {
            if (!valid_name(it.key())) {
                v.add(at + ".params", "Event param [" + it.key() + "] has invalid name.", "NAME_INVALID");
                ok = false;
            } else if (!it->is_string() && !it->is_number() && !it->is_boolean()) {
                v.add(at + ".params." + it.key(), "Event param [" + it.key() + "] must be a string or a number.",
                      "VALUE_INVALID");
                ok = false;
            } else if (it->is_string() && it->get<std::string>().size() > 100) {
                v.add(at + ".params." + it.key(),
                      "Event param [" + it.key() + "] has a value longer than 100 characters.", "VALUE_OUT_OF_BOUNDS");
                ok = false;
            }
        }
        if (ok) {
            // A timestamp that is not an integer does not invalidate the event; it becomes null,
            // and the insert then falls back to the request's timestamp.
            json stamp = e.value("timestamp_micros", json(nullptr));
            v.valid_events.push_back(json{{"name", name},
                                          {"params", params},
                                          {"timestamp_micros", stamp.is_number_integer() ? stamp : json(nullptr)}});
        }
    }
    return v;
}

void collect(Context &ctx, RateLimiter &limiter, const httplib::Request &req, httplib::Response &res, bool debug)
{
    // Comes before parsing, so a refused request costs no JSON work. Debug requests are counted as
    // well.
    if (!limiter.allow(client_address(req), ctx.settings.collect_per_hour, ctx.settings.collect_burst)) {
        send_json(res, 429, json{{"message", "Too many requests: slow down"}});
        return;
    }
    // With exceptions turned off, malformed JSON yields a discarded value, which is not an object,
    // so validate() reports it like any other wrong body.
    json body = json::parse(req.body, nullptr, false);
    Validation v = validate(req, body);
    if (debug) {
        send_json(res, 200, json{{"validationMessages", v.messages}});
        return;
    }
    // Set before the remaining checks, so every return below, and a failed insert too, still
    // answers 204.
    res.status = 204;
    bool usable = v.messages.empty() || !v.valid_events.empty();
    if (!usable || v.valid_events.empty() || !body.is_object()) return;
    // Events are kept only when everything outside them is right.
    bool request_invalid = false;
    // A path such as "events[1].name" concerns one event and is tolerated, while "client_id"
    // condemns the whole request. With three events of which the second is bad, the first and
    // third are stored.
    for (const auto &m : v.messages)
        request_invalid = request_invalid || m["fieldPath"].get<std::string>().rfind("events", 0) != 0;
    if (request_invalid) return;
    // The type test matters for members validate() skips, such as app_instance_id on a web stream:
    // a number there is treated as absent instead of throwing and losing the batch.
    auto text_of = [&](const char *key) -> std::optional<std::string> {
        auto it = body.find(key);
        if (it == body.end() || !it->is_string()) return std::nullopt;
        return it->get<std::string>();
    };
    auto param = [&](const char *key) -> std::optional<std::string> {
        return req.has_param(key) ? std::optional(req.get_param_value(key)) : std::nullopt;
    };
    // The request-wide default. If it is 1000 and two events carry 2000 and no timestamp, the rows
    // get 2000 and 1000; with neither present the column is null.
    std::optional<std::string> stamp;
    if (body.contains("timestamp_micros") && body["timestamp_micros"].is_number_integer())
        stamp = std::to_string(body["timestamp_micros"].get<long long>());
    try {
        auto lease = ctx.auth_pool->acquire();
        // One statement turns the JSON array into one row per event, so the batch is stored whole
        // or not at all.
        exec(lease.get(),
             "insert into analytics.events (firebase_app_id, measurement_id, app_instance_id, client_id, user_id, "
             "name, params, timestamp_micros) "
             "select $1, $2, $3, $4, $5, e ->> 'name', coalesce((e -> 'params')::jsonb, '{}'), "
             "coalesce((e ->> 'timestamp_micros')::bigint, $6::bigint) from json_array_elements($7::json) e",
             {param("firebase_app_id"), param("measurement_id"), text_of("app_instance_id"), text_of("client_id"),
              text_of("user_id"), stamp, v.valid_events.dump()});
    } catch (const std::exception &e) {
        // The sender is never told (the protocol does not report errors); the log is.
        std::fprintf(stderr, "collector: events dropped: %s\n", e.what());
    }
}

} // namespace

void register_collector(httplib::Server &server, Context &ctx)
{
    // Static so that it outlives this call and both handlers share it: requests to either route
    // draw on the same allowance. The lambdas can use it without capturing it.
    static RateLimiter limiter;
    // Read once at registration, unlike the rate settings, which collect() reads on each request.
    // ctx is captured by reference and must outlive the server's handlers.
    const std::size_t limit = ctx.settings.collect_max_body_bytes;
    server.Post("/mp/collect", bounded(limit, [&ctx](const httplib::Request &req, httplib::Response &res) {
                    collect(ctx, limiter, req, res, false);
                }));
    server.Post("/debug/mp/collect", bounded(limit, [&ctx](const httplib::Request &req, httplib::Response &res) {
                    collect(ctx, limiter, req, res, true);
                }));
}

} // namespace tallyra
