#pragma once

#include <httplib.h>

#include "http_util.h"

namespace tallyra {

// POST|GET /rest/v1/rpc/{name}: calls a function of schema public as the caller's role.
void register_rpc(httplib::Server &server, Context &ctx);

// Role and claims for a request to the REST or functions service: from the bearer token, else from
// the API key. On failure the REST-shaped 401 is written and false returned.
struct Caller {
    std::string role;
    std::string claims_text; // becomes request.jwt.claims
    json claims;
};

// Runs `sql` (with `params`) in one transaction on `conn` after applying the caller's role and
// claims, in a single round trip. Returns the first column of the first row (nullopt for SQL null).
// With `answers_version`, the results data's version is read in the same round trip, before the call
// (so an answer is never labelled newer than it is). A read-only call whose connection the server
// ends under it runs once more on a fresh one. Throws PgError / DbUnavailable.
std::optional<std::string> call_as(PGconn *conn, const Caller &caller, const std::string &method,
                                   const std::string &path, bool read_only, const std::string &sql,
                                   const Params &params, std::string *answers_version = nullptr);

} // namespace tallyra
