#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include <httplib.h>

#include "answer_store.h"
#include "crypto.h"
#include "db.h"
#include "password_hasher.h"
#include "settings.h"
#include "worker.h"

namespace tallyra {

class Mailbox;

// What every service shares.
struct Context {
    Settings settings;
    std::unique_ptr<Pool> api_pool;  // as authenticator, switching role per request
    std::unique_ptr<Pool> read_pool; // the same on the hot standbys, for read-only calls; null: none
    std::unique_ptr<Pool> auth_pool; // as supabase_auth_admin
    std::unique_ptr<AnswerStore> answers; // large published answers, see answer_store.h
    std::unique_ptr<PasswordHasher> hasher;
    std::unique_ptr<Mailbox> mailbox;
    std::unique_ptr<Worker> mail_worker; // last: stops before the pools and the mailbox it uses go
};

constexpr const char *kJsonType = "application/json; charset=utf-8";

// Seconds a call refused because too many wait for the database (Overloaded, 503) is told to wait in
// its Retry-After header: by then the line has moved on many times over.
constexpr const char *kRetryAfterSeconds = "1";

void send_json(httplib::Response &res, int status, const std::string &body);
void send_json(httplib::Response &res, int status, const json &body);

// A JSON body must come as JSON: no Content-Type (treated as JSON) or application/json.
bool is_json_content_type(const httplib::Request &req);

// Where the request came from, for per-address limits. Only a connection over the gateway's Unix
// socket, which only the front proxy can open, may name the client's address (X-Real-IP, else the
// last X-Forwarded-For entry); anyone else could claim any address to dodge the limits.
std::string client_address(const httplib::Request &req);

bool valid_utf8(std::string_view text);

// The API key every request to /rest, /auth and /functions must carry (header `apikey` or query
// parameter). On failure the gateway's own 401 is already written and nullopt returned.
std::optional<JwtCheck> check_api_key(const Context &ctx, const httplib::Request &req, httplib::Response &res);

// The bearer token of the Authorization header, if any ("" when absent, nullopt when not Bearer).
std::optional<std::string> bearer_token(const httplib::Request &req);

// Token buckets per client address and purpose.
class RateLimiter {
public:
    bool allow(const std::string &key, double per_hour, double burst);

private:
    struct Bucket {
        double tokens;
        double last;
    };
    std::mutex mutex_;
    std::map<std::string, Bucket> buckets_;
};

std::string html_escape(const std::string &text);
std::string url_encode(const std::string &text);

} // namespace tallyra
