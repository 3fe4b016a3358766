#include "rpc.h"

#include "framing.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <shared_mutex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace tallyra {

namespace {

// ---------------------------------------------------------------------------------------------
// Errors in the REST service's shape: always the four keys.

json rest_error(const std::string &code, const std::string &message, const json &details = nullptr,
                const json &hint = nullptr)
{
    return json{{"code", code}, {"details", details}, {"hint", hint}, {"message", message}};
}

void send_rest_error(httplib::Response &res, int status, const json &body)
{
    send_json(res, status, body);
    res.set_header("Proxy-Status", "PostgREST; error=" + body.value("code", std::string()));
}

int status_for_sqlstate(const std::string &state, bool anonymous)
{
    auto starts = [&](const char *prefix) { return state.rfind(prefix, 0) == 0; };
    if (state == "42501") return anonymous ? 401 : 403;
    if (starts("08")) return 503;
    if (starts("09")) return 500;
    if (starts("0L") || starts("0P")) return 403;
    if (state == "23503" || state == "23505") return 409;
    if (state == "25006") return 405;
    if (starts("25")) return 500;
    if (starts("28")) return 403;
    if (starts("2D") || starts("38") || starts("39") || starts("3B") || starts("40")) return 500;
    if (state == "53400") return 500;
    if (starts("53")) return 503;
    if (starts("54") || starts("55") || starts("57") || starts("58") || starts("F0") || starts("HV")) return 500;
    if (state == "P0001") return 400;
    if (starts("PT") && state.size() == 5 && std::all_of(state.begin() + 2, state.end(), ::isdigit))
        return std::stoi(state.substr(2));
    if (starts("P0")) return 500;
    if (starts("XX")) return 500;
    if (state == "42883" || state == "42P01") return 404;
    if (state == "42P17") return 500;
    return 400;
}

void send_pg_error(httplib::Response &res, const PgError &e, bool anonymous)
{
    // RAISE sqlstate 'PGRST' lets a procedure choose the whole response.
    if (e.sqlstate == "PGRST") {
        json body = json::parse(std::string(e.what()), nullptr, false);
        json detail = json::parse(e.detail, nullptr, false);
        if (body.is_object() && detail.is_object() && detail.contains("status")
            && detail["status"].is_number_integer()) {
            json out = rest_error(body.value("code", std::string()), body.value("message", std::string()),
                                  body.value("details", json(nullptr)), body.value("hint", json(nullptr)));
            send_rest_error(res, detail["status"].get<int>(), out);
            if (detail.contains("headers") && detail["headers"].is_object())
                for (auto &[k, v] : detail["headers"].items())
                    if (v.is_string()) res.set_header(k.c_str(), v.get<std::string>());
            return;
        }
        send_rest_error(res, 500,
                        rest_error("PGRST121", "Could not parse JSON in the \"RAISE SQLSTATE 'PGRST'\" error"));
        return;
    }
    send_rest_error(res, status_for_sqlstate(e.sqlstate, anonymous),
                    rest_error(e.sqlstate, e.what(), e.has_detail ? json(e.detail) : json(nullptr),
                               e.has_hint ? json(e.hint) : json(nullptr)));
}

// ---------------------------------------------------------------------------------------------
// The catalogue of callable functions, read from pg_catalog and kept until a call misses it.

struct Param {
    std::string name;
    std::string type; // as format_type() spells it: safe to put into SQL
    bool variadic = false;
};

enum class Returns { json_value, scalar, set, nothing };

struct Function {
    unsigned oid = 0;
    std::string name;
    std::vector<Param> params; // input parameters in declaration order
    std::size_t required = 0;  // the first `required` have no default
    bool read_only = false;    // STABLE or IMMUTABLE
    Returns returns = Returns::scalar;
    bool single_unnamed_json = false;
    bool published_answers = false; // its answer depends on the results data alone (validated by version)
    bool on_primary = false;        // read-only, but reads back what its caller has just written
};

struct Catalogue {
    std::unordered_map<std::string, std::vector<Function>> by_name;
    std::chrono::steady_clock::time_point loaded_at;
    // Which functions each role may execute, filled on first use of a role.
    std::mutex exec_mutex;
    std::unordered_map<std::string, std::unordered_set<unsigned>> executable;
};

const char *kCatalogueSql = R"SQL(
select p.oid, p.proname, p.provolatile, p.proretset, p.pronargs, p.pronargdefaults,
       to_json(coalesce(p.proargnames, '{}')),
       to_json(coalesce(p.proargmodes::text[], '{}')),
       to_json(array(select format_type(t.oid, null)
                     from unnest(coalesce(p.proallargtypes, p.proargtypes::oid[])) with ordinality as t(oid, n)
                     order by t.n)),
       p.prorettype = 'void'::regtype,
       p.prorettype in ('json'::regtype, 'jsonb'::regtype),
       coalesce('tallyra.answers=published' = any(p.proconfig), false),
       coalesce('tallyra.reads=primary' = any(p.proconfig), false)
from pg_proc p
join pg_namespace n on n.oid = p.pronamespace
where n.nspname = 'public' and p.prokind = 'f'
)SQL";

std::shared_ptr<Catalogue> load_catalogue(PGconn *conn)
{
    auto catalogue = std::make_shared<Catalogue>();
    Result r = exec(conn, kCatalogueSql);
    for (int i = 0; i < r.rows(); ++i) {
        Function f;
        f.oid = static_cast<unsigned>(r.integer(i, 0));
        f.name = r.text(i, 1);
        f.read_only = r.text(i, 2) != "v";
        bool retset = r.boolean(i, 3);
        int nargs = static_cast<int>(r.integer(i, 4));
        int ndefaults = static_cast<int>(r.integer(i, 5));
        json names = json::parse(r.text(i, 6));
        json modes = json::parse(r.text(i, 7));
        json types = json::parse(r.text(i, 8));
        bool is_void = r.boolean(i, 9);
        bool is_json = r.boolean(i, 10);
        f.published_answers = r.boolean(i, 11);
        f.on_primary = r.boolean(i, 12);
        f.returns = retset    ? Returns::set
                    : is_void ? Returns::nothing
                    : is_json ? Returns::json_value
                              : Returns::scalar;
        bool unnamed = false;
        for (std::size_t k = 0; k < types.size(); ++k) {
            std::string mode = modes.empty() ? "i" : modes[k].get<std::string>();
            if (mode == "o" || mode == "t") continue;
            Param p;
            p.name = k < names.size() ? names[k].get<std::string>() : "";
            p.type = types[k].get<std::string>();
            p.variadic = mode == "v";
            unnamed = unnamed || p.name.empty();
            f.params.push_back(p);
        }
        f.required = static_cast<std::size_t>(std::max(0, nargs - ndefaults));
        if (f.params.size() == 1 && f.params[0].name.empty()
            && (f.params[0].type == "json" || f.params[0].type == "jsonb"))
            f.single_unnamed_json = true;
        else if (unnamed)
            continue; // unnamed parameters cannot be given by name
        catalogue->by_name[f.name].push_back(std::move(f));
    }
    catalogue->loaded_at = std::chrono::steady_clock::now();
    return catalogue;
}

std::mutex g_catalogue_mutex;
std::shared_ptr<Catalogue> g_catalogue;

// A connection of the primary's pool, leased when first needed: what a call names and who may run it
// are read from the catalogue once, and a call that finds them known needs no connection before its own.
class LazyLease {
public:
    explicit LazyLease(Pool &pool) : pool_(pool) {}
    PGconn *get()
    {
        if (!lease_) lease_.emplace(pool_.acquire());
        return lease_->get();
    }

private:
    Pool &pool_;
    std::optional<Pool::Lease> lease_;
};

// The connection is leased outside the locks: waiting for the pool must not hold up calls that need none.
std::shared_ptr<Catalogue> catalogue(LazyLease &conn, bool refresh)
{
    // A miss reloads, but not more than once a second, so unknown names cannot keep the database busy.
    auto stale = [refresh] {
        return !g_catalogue
               || (refresh && std::chrono::steady_clock::now() - g_catalogue->loaded_at > std::chrono::seconds(1));
    };
    {
        std::lock_guard lock(g_catalogue_mutex);
        if (!stale()) return g_catalogue;
    }
    PGconn *c = conn.get();
    std::lock_guard lock(g_catalogue_mutex);
    if (stale()) g_catalogue = load_catalogue(c);
    return g_catalogue;
}

bool may_execute(Catalogue &cat, LazyLease &conn, const std::string &role, unsigned oid)
{
    {
        std::lock_guard lock(cat.exec_mutex);
        if (auto it = cat.executable.find(role); it != cat.executable.end()) return it->second.count(oid) > 0;
    }
    PGconn *c = conn.get();
    std::lock_guard lock(cat.exec_mutex);
    auto it = cat.executable.find(role);
    if (it == cat.executable.end()) {
        Result r =
            exec(c,
                 "select p.oid from pg_proc p join pg_namespace n on n.oid = p.pronamespace "
                 "where n.nspname = 'public' and p.prokind = 'f' "
                 "and has_schema_privilege($1, 'public', 'USAGE') and has_function_privilege($1, p.oid, 'EXECUTE')",
                 {role});
        std::unordered_set<unsigned> oids;
        for (int i = 0; i < r.rows(); ++i)
            oids.insert(static_cast<unsigned>(r.integer(i, 0)));
        it = cat.executable.emplace(role, std::move(oids)).first;
    }
    return it->second.count(oid) > 0;
}

// The overloads of `name` that take exactly these named arguments (all required ones present).
std::vector<const Function *> matching(const Catalogue &cat, const std::string &name, const std::set<std::string> &keys,
                                       bool have_body)
{
    std::vector<const Function *> named, whole_body;
    auto it = cat.by_name.find(name);
    if (it == cat.by_name.end()) return {};
    for (const Function &f : it->second) {
        if (f.single_unnamed_json) {
            if (have_body) whole_body.push_back(&f);
            continue;
        }
        bool ok = std::all_of(keys.begin(), keys.end(), [&](const std::string &k) {
            return std::any_of(f.params.begin(), f.params.end(), [&](const Param &p) { return p.name == k; });
        });
        for (std::size_t i = 0; ok && i < f.required; ++i)
            ok = keys.count(f.params[i].name) > 0;
        if (ok) named.push_back(&f);
    }
    return named.empty() ? whole_body : named;
}

json not_found_body(const Catalogue &cat, const std::string &name, const std::set<std::string> &keys)
{
    std::string list;
    for (const auto &k : keys)
        list += (list.empty() ? "" : ", ") + k;
    std::string message = keys.empty()
                              ? "Could not find the function public." + name + " without parameters in the schema cache"
                              : "Could not find the function public." + name + "(" + list + ") in the schema cache";
    std::string details =
        keys.empty()
            ? "Searched for the function public." + name
                  + " without parameters or with a single unnamed json/jsonb parameter, but no matches were found in "
                    "the schema cache."
            : "Searched for the function public." + name + " with parameters " + list
                  + " or with a single unnamed json/jsonb parameter, but no matches were found in the schema cache.";
    json hint = nullptr;
    if (auto it = cat.by_name.find(name); it != cat.by_name.end() && !it->second.empty()) {
        std::string params;
        for (const auto &p : it->second.front().params)
            params += (params.empty() ? "" : ", ") + p.name;
        hint = "Perhaps you meant to call the function public." + name + "(" + params + ")";
    }
    return rest_error("PGRST202", message, details, hint);
}

// The statement for one call. Every name and type in it comes from the catalogue; the request's
// values arrive only through $1 (the arguments as one JSON object, unpacked by json_to_record).
std::string call_sql(const Function &f, const std::set<std::string> &keys)
{
    std::string call = "public." + quote_ident(f.name) + "(";
    std::string record;
    if (f.single_unnamed_json) {
        call += "$1::" + f.params[0].type;
    } else {
        bool first = true;
        for (const Param &p : f.params) {
            if (!keys.count(p.name)) continue;
            std::string col = quote_ident(p.name);
            call += std::string(first ? "" : ", ") + (p.variadic ? "variadic " : "") + col + " := _." + col;
            record += std::string(first ? "" : ", ") + col + " " + p.type;
            first = false;
        }
    }
    call += ")";
    std::string from = record.empty() ? "" : " from json_to_record($1::json) as _(" + record + ")";
    switch (f.returns) {
    case Returns::nothing:
    case Returns::json_value: return "select " + call + from;
    case Returns::scalar: return "select to_json(" + call + ")" + from;
    case Returns::set:
        return "select coalesce(json_agg(_r), '[]')" + (from.empty() ? " from " : from + " cross join lateral ") + call
               + " as _r";
    }
    return {};
}

// ---------------------------------------------------------------------------------------------
// Validators. The answer of a function marked `tallyra.answers = published` changes only with the
// results data, whose version every publication moves on: its ETag is that version and
// a hash of the call, so a client holding the answer revalidates it without receiving it again.

// Read as the gateway's own login, before the caller's role is taken on.
const char *kAnswersVersionSql = "select tallyra_gateway.answers_version()";

std::string entity_tag(const std::string &version, const std::string &name, const std::string &role,
                       const std::string &arguments)
{
    std::uint64_t hash = 14695981039346656037ull; // FNV-1a
    for (const std::string *part : {&name, &role, &arguments}) {
        for (unsigned char c : *part)
            hash = (hash ^ c) * 1099511628211ull;
        hash = (hash ^ 0xffu) * 1099511628211ull; // parts cannot run into each other
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return "\"" + version + "-" + hex + "\"";
}

// The items of a comma-separated header, without the blanks around them.
std::vector<std::string> header_items(const std::string &header)
{
    std::vector<std::string> items;
    std::size_t pos = 0;
    while (pos < header.size()) {
        std::size_t end = header.find(',', pos);
        if (end == std::string::npos) end = header.size();
        std::string item = header.substr(pos, end - pos);
        item.erase(0, item.find_first_not_of(" \t"));
        item.erase(item.find_last_not_of(" \t") + 1);
        items.push_back(std::move(item));
        pos = end + 1;
    }
    return items;
}

// Whether If-None-Match names this tag, weakly compared (nginx marks the tags of answers it
// compresses as weak). `*` names any answer, so it holds only once there is one: a call that fails
// has none.
bool none_match_names(const std::string &header, const std::string &tag, bool answer_in_hand)
{
    for (std::string item : header_items(header)) {
        if (item.rfind("W/", 0) == 0) item.erase(0, 2);
        if (item == tag || (answer_in_hand && item == "*")) return true;
    }
    return false;
}

void send_not_modified(httplib::Response &res, const std::string &tag)
{
    res.status = 304;
    res.set_header("ETag", tag);
    res.set_header("Cache-Control", "private, no-cache");
}

// The arguments of a call as kept answers and tags know them: a valid JSON document without the blanks
// between its tokens, so that padding a call does not make it another one. Everything else is kept as
// written (numbers above all: 0.1 and 0.10000000000000000001 are different numeric arguments).
std::string compact_json(const std::string &text)
{
    std::string out;
    out.reserve(text.size());
    bool in_string = false, escaped = false;
    for (char c : text) {
        if (in_string) {
            in_string = escaped || c != '"';
            escaped = !escaped && c == '\\';
        } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            continue;
        } else {
            in_string = c == '"';
        }
        out += c;
    }
    return out;
}

// Whether the request's Accept-Encoding takes gzip (a q of 0 refuses it).
bool accepts_gzip(const httplib::Request &req)
{
    for (const std::string &item : header_items(req.get_header_value("Accept-Encoding"))) {
        std::string coding = item.substr(0, item.find(';'));
        coding.erase(coding.find_last_not_of(" \t") + 1);
        std::transform(coding.begin(), coding.end(), coding.begin(), [](unsigned char c) { return std::tolower(c); });
        if (coding != "gzip" && coding != "x-gzip") continue;
        const std::size_t q = item.find("q=");
        return q == std::string::npos || std::strtod(item.c_str() + q + 2, nullptr) > 0;
    }
    return false;
}

// A kept answer, compressed for a client that takes gzip (the front proxy then leaves it as it is).
// `plain`, when the caller still holds the answer as made, spares decompressing it for the others.
void send_kept(const httplib::Request &req, httplib::Response &res, const AnswerStore::Answer &answer,
               const std::string &tag, const std::string *plain = nullptr)
{
    const bool compressed = accepts_gzip(req);
    if (compressed)
        send_json(res, 200, *answer.gzipped);
    else
        send_json(res, 200, plain ? *plain : gzip_decompress(*answer.gzipped));
    if (compressed) res.set_header("Content-Encoding", "gzip");
    res.set_header("Vary", "Accept-Encoding");
    res.set_header("ETag", tag);
    res.set_header("Cache-Control", "private, no-cache");
}

// call_as, once.
std::optional<std::string> call_once(PGconn *conn, const Caller &caller, const std::string &method,
                                     const std::string &path, bool read_only, const std::string &sql,
                                     const Params &params, std::string *answers_version)
{
    // One round trip: begin, the settings, the call and the commit travel together as a pipeline.
    if (PQenterPipelineMode(conn) != 1) {
        check_connection(conn);
        throw DbUnavailable(PQerrorMessage(conn));
    }
    auto send = [&](const char *sql, int count, const char *const *values) {
        return PQsendQueryParams(conn, sql, count, nullptr, values, nullptr, nullptr, 0) == 1;
    };
    const char *setup_values[] = {caller.role.c_str(), caller.claims_text.c_str(), method.c_str(), path.c_str()};
    std::vector<const char *> values;
    for (const auto &p : params)
        values.push_back(p ? p->c_str() : nullptr);
    // A tagged answer is made in one snapshot with the version it is tagged with.
    const char *begin = answers_version ? "begin isolation level repeatable read read only"
                        : read_only     ? "begin read only"
                                        : "begin";
    bool sent = send(begin, 0, nullptr)
                && (!answers_version || send(kAnswersVersionSql, 0, nullptr))
                && send("select set_config('role', $1, true), set_config('request.jwt.claims', $2, true), "
                        "set_config('request.method', $3, true), set_config('request.path', $4, true)",
                        4, setup_values)
                && send(sql.c_str(), static_cast<int>(values.size()), values.data()) && send("commit", 0, nullptr)
                && PQpipelineSync(conn) == 1;
    if (!sent) {
        std::string message = PQerrorMessage(conn);
        PQexitPipelineMode(conn);
        check_connection(conn);
        throw DbUnavailable(message);
    }

    std::optional<PgError> error;
    std::optional<std::string> value;
    const int statements = answers_version ? 5 : 4;
    const int call_index = statements - 2;
    for (int i = 0; i < statements; ++i) {
        while (PGresult *r = PQgetResult(conn)) {
            Result result(r);
            auto status = PQresultStatus(r);
            if (status == PGRES_FATAL_ERROR && !error)
                error = PgError::from(r, conn);
            else if (i == call_index && status == PGRES_TUPLES_OK && result.rows() > 0)
                value = result.opt(0, 0);
            else if (answers_version && i == 1 && status == PGRES_TUPLES_OK && result.rows() > 0)
                *answers_version = result.text(0, 0);
        }
        check_connection(conn, error ? &*error : nullptr);
    }
    // The sync's own result.
    while (PGresult *r = PQgetResult(conn)) {
        auto status = PQresultStatus(r);
        PQclear(r);
        if (status == PGRES_PIPELINE_SYNC) break;
    }
    if (PQexitPipelineMode(conn) != 1) {
        check_connection(conn);
        throw DbUnavailable(PQerrorMessage(conn));
    }
    if (PQtransactionStatus(conn) != PQTRANS_IDLE)
        PQclear(PQexec(conn, "rollback")); // a failed call leaves its transaction open
    if (error) throw *error;
    return value;
}

} // namespace

std::optional<std::string> call_as(PGconn *conn, const Caller &caller, const std::string &method,
                                   const std::string &path, bool read_only, const std::string &sql,
                                   const Params &params, std::string *answers_version)
{
    try {
        return call_once(conn, caller, method, path, read_only, sql, params, answers_version);
    } catch (const ConnectionLost &) {
        // The server ended the connection under the call (a restart, say). A read-only call changed
        // nothing, so it runs once more on a fresh connection; any other may have, and is not repeated.
        if (!read_only && !answers_version) throw;
    }
    reconnect(conn);
    return call_once(conn, caller, method, path, read_only, sql, params, answers_version);
}

namespace {

std::optional<Caller> resolve_caller(const Context &ctx, const JwtCheck &api_key, const httplib::Request &req,
                                     httplib::Response &res)
{
    auto bearer = bearer_token(req);
    Caller caller;
    if (bearer && bearer->empty()) {
        caller.claims = api_key.claims;
        caller.claims_text = api_key.payload_text;
    } else {
        JwtCheck check = bearer ? jwt_verify(*bearer, ctx.settings.jwt_secret, unix_now()) : JwtCheck{};
        if (!bearer) check.message = "Expected 3 parts in JWT; got 1";
        if (check.outcome != JwtCheck::Outcome::valid) {
            bool expired = check.outcome == JwtCheck::Outcome::expired;
            send_rest_error(res, 401, rest_error(expired ? "PGRST303" : "PGRST301", check.message));
            res.set_header("WWW-Authenticate",
                           std::string("Bearer error=\"invalid_token\", error_description=\"") + check.message + "\"");
            return std::nullopt;
        }
        caller.claims = std::move(check.claims);
        caller.claims_text = std::move(check.payload_text);
    }
    auto role = caller.claims.find("role");
    if (role == caller.claims.end() || !role->is_string()) {
        caller.role = "anon";
        caller.claims["role"] = "anon";
        caller.claims_text = caller.claims.dump();
    } else {
        caller.role = role->get<std::string>();
    }
    return caller;
}

// The function a call names, if the caller may run it; otherwise the REST error is written and nothing
// returned. The catalogue (and the rights of a role) are read on `conn` when they are not known yet.
std::optional<Function> resolve(LazyLease &conn, const Caller &caller, const std::string &name,
                        const std::set<std::string> &keys, bool have_body, httplib::Response &res)
{
    auto cat = catalogue(conn, false);
    auto found = matching(*cat, name, keys, have_body);
    if (found.empty()) {
        cat = catalogue(conn, true);
        found = matching(*cat, name, keys, have_body);
    }
    if (found.empty()) {
        send_rest_error(res, 404, not_found_body(*cat, name, keys));
        return std::nullopt;
    }
    if (found.size() > 1) {
        std::string list;
        for (const Function *f : found) {
            std::string params;
            for (const auto &p : f->params)
                params += (params.empty() ? "" : ", ") + p.name + " => " + p.type;
            list += (list.empty() ? "" : ", ") + std::string("public.") + name + "(" + params + ")";
        }
        send_rest_error(res, 300,
                        rest_error("PGRST203", "Could not choose the best candidate function between: " + list,
                                   nullptr,
                                   "Try renaming the parameters or the function itself in the database so function "
                                   "overloading can be resolved"));
        return std::nullopt;
    }
    const Function *f = found.front();
    if (!may_execute(*cat, conn, caller.role, f->oid)) {
        // Rights may have been granted since the catalogue was read: look once more.
        auto fresh = catalogue(conn, true);
        if (fresh != cat) {
            auto again = matching(*fresh, name, keys, have_body);
            if (again.size() == 1 && may_execute(*fresh, conn, caller.role, again.front()->oid)) {
                cat = fresh;
                f = again.front();
            }
        }
    }
    if (!may_execute(*cat, conn, caller.role, f->oid)) {
        send_rest_error(res, caller.role == "anon" ? 401 : 403,
                        rest_error("42501", "permission denied for function " + name));
        return std::nullopt;
    }
    return *f;
}

// One call to be answered: what it runs, and for whom.
struct Answering {
    Context &ctx;
    const httplib::Request &req;
    const Caller &caller;
    const std::string &name;
    const Function &f;
    std::string sql;
    Params params;
};

// Answers the call on `conn`. Its answers version, for a tag or a kept answer, is always read on that
// same connection: a standby a moment behind the primary answers with its own version, so it never
// serves an answer kept from a newer one, nor its own under a tag newer than the answer. Nothing is
// written to `res` before the database has answered, so a call that throws may be answered elsewhere.
void answer(const Answering &call, PGconn *conn, httplib::Response &res)
{
    Context &ctx = call.ctx;
    const httplib::Request &req = call.req;
    const Function &f = call.f;
    const bool is_get = req.method == "GET" || req.method == "HEAD";
    std::string version;
    const bool validated = f.published_answers && f.read_only;
    const std::string arguments = call.params.empty() ? std::string() : compact_json(*call.params.front());
    const std::string kept_key = validated ? AnswerStore::key(call.name, call.caller.role, arguments) : std::string();
    const bool kept_before = validated && ctx.answers->holds(kept_key);
    const std::string none_match = req.get_header_value("If-None-Match");
    if (validated && (kept_before || req.has_header("If-None-Match"))) {
        Result current = exec(conn, kAnswersVersionSql);
        const std::string tag = entity_tag(current.text(0, 0), call.name, call.caller.role, arguments);
        if (none_match_names(none_match, tag, false)) {
            send_not_modified(res, tag);
            return;
        }
        if (kept_before) {
            if (auto kept = ctx.answers->find(kept_key, current.text(0, 0))) {
                if (none_match_names(none_match, tag, true))
                    send_not_modified(res, tag);
                else
                    send_kept(req, res, *kept, tag);
                return;
            }
        }
    }
    std::optional<std::string> value;
    try {
        value = call_as(conn, call.caller, req.method, req.path, f.read_only || is_get, call.sql, call.params,
                        validated ? &version : nullptr);
    } catch (const PgError &e) {
        if (e.sqlstate == "42883") { // the function changed under us: look again next time
            LazyLease again(*ctx.api_pool);
            catalogue(again, true);
        }
        throw;
    }
    if (f.returns == Returns::nothing) {
        res.status = 204;
        return;
    }
    if (validated && !version.empty()) {
        const std::string tag = entity_tag(version, call.name, call.caller.role, arguments);
        if (none_match_names(none_match, tag, true)) {
            send_not_modified(res, tag);
            return;
        }
        if (value) {
            if (auto kept = ctx.answers->keep(kept_key, version, *value)) {
                send_kept(req, res, *kept, tag, &*value);
                return;
            }
        }
        send_json(res, 200, value ? *value : std::string("null"));
        res.set_header("ETag", tag);
        res.set_header("Cache-Control", "private, no-cache");
        return;
    }
    send_json(res, 200, value ? *value : std::string("null"));
}

void handle_rpc(Context &ctx, const httplib::Request &req, httplib::Response &res)
{
    auto api_key = check_api_key(ctx, req, res);
    if (!api_key) return;
    auto caller = resolve_caller(ctx, *api_key, req, res);
    if (!caller) return;
    const bool anonymous = caller->role == "anon";
    const std::string name = req.matches[1];
    const bool is_get = req.method == "GET" || req.method == "HEAD";

    std::string profile = req.get_header_value(is_get ? "Accept-Profile" : "Content-Profile");
    if (!profile.empty() && profile != "public") {
        send_rest_error(res, 406,
                        rest_error("PGRST106", "Invalid schema: " + profile, nullptr,
                                   "Only the following schemas are exposed: public"));
        return;
    }

    // The arguments as one JSON object.
    json args = json::object();
    bool have_body = false;
    if (is_get) {
        for (const auto &[k, v] : req.params) {
            if (!valid_utf8(k) || !valid_utf8(v)) {
                send_rest_error(res, 400, rest_error("22021", "invalid byte sequence for encoding \"UTF8\""));
                return;
            }
            if (k != "apikey") args[k] = v;
        }
    } else {
        if (!is_json_content_type(req)) {
            send_rest_error(
                res, 415,
                rest_error("PGRST107",
                           "The request's Content-Type is not acceptable: " + req.get_header_value("Content-Type"),
                           nullptr, "Send the arguments as application/json"));
            return;
        }
        if (!req.body.empty()) {
            args = json::parse(req.body, nullptr, false);
            if (args.is_discarded() || !args.is_object()) {
                send_rest_error(res, 400, rest_error("PGRST102", "Empty or invalid json"));
                return;
            }
            have_body = true;
        }
    }
    std::set<std::string> keys;
    for (auto &[k, v] : args.items())
        keys.insert(k);

    try {
        std::optional<Function> f;
        {
            LazyLease conn(*ctx.api_pool);
            f = resolve(conn, *caller, name, keys, have_body, res);
        }
        if (!f) return;
        if (is_get && !f->read_only) {
            // A GET runs read-only; a function that may write must be POSTed.
            send_rest_error(res, 405, rest_error("25006", "cannot execute " + name + " in a read-only transaction"));
            return;
        }
        Params params;
        if (f->single_unnamed_json)
            params.push_back(have_body ? req.body : std::string("{}"));
        else if (!keys.empty())
            params.push_back(have_body ? req.body : args.dump()); // values reach the function byte for byte
        const Answering call{ctx, req, *caller, name, *f, call_sql(*f, keys), params};
        // A call that only reads goes to a standby, unless it reads back its caller's own writes. The
        // primary answers it when no standby does (down, unreachable, or cancelling the call to replay a
        // change): having only read, it may run again there.
        if (ctx.read_pool && f->read_only && !f->on_primary) {
            try {
                auto lease = ctx.read_pool->acquire();
                answer(call, lease.get(), res);
                return;
            } catch (const Overloaded &) {
                throw; // the standbys are busy, not gone: the primary is not there to take their load
            } catch (const DbUnavailable &) {
            } catch (const PgError &e) {
                if (!e.conflicts_with_recovery()) throw;
            }
        }
        auto lease = ctx.api_pool->acquire();
        answer(call, lease.get(), res);
    } catch (const PgError &e) {
        send_pg_error(res, e, anonymous);
    } catch (const Overloaded &e) {
        send_rest_error(res, 503, rest_error("PGRST003", e.what()));
        res.set_header("Retry-After", kRetryAfterSeconds);
    } catch (const DbUnavailable &e) {
        send_rest_error(res, 503, rest_error("PGRST003", e.what()));
    }
}

} // namespace

void register_rpc(httplib::Server &server, Context &ctx)
{
    const std::size_t limit = ctx.settings.max_body_bytes;
    const char *pattern = R"(/rest/v1/rpc/([^/]+))";
    auto call = [&ctx](const httplib::Request &req, httplib::Response &res) { handle_rpc(ctx, req, res); };
    server.Post(pattern, bounded(limit, call));
    server.Get(pattern, call);
    auto refuse = bounded(limit, [](const httplib::Request &req, httplib::Response &res) {
        send_rest_error(res, 405, rest_error("PGRST101", "Cannot use the " + req.method + " method on RPC"));
    });
    server.Put(pattern, refuse);
    server.Patch(pattern, refuse);
    server.Delete(pattern, refuse);
    // Tables are not exposed: every read goes through a procedure.
    auto no_table = [](const httplib::Request &req, httplib::Response &res) {
        std::string name = req.matches[1];
        send_rest_error(res, 404,
                        rest_error("PGRST205", "Could not find the table 'public." + name + "' in the schema cache"));
    };
    server.Get(R"(/rest/v1/([^/]+))", no_table);
    server.Post(R"(/rest/v1/([^/]+))", bounded(limit, no_table));
}

} // namespace tallyra
