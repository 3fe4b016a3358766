#include "settings.h"

#include "redirects.h"

#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>

namespace tallyra {

namespace {

struct Option {
    const char *flag;
    const char *env;
    const char *help;
    std::function<bool(Settings &, const std::string &)> set;
};

bool to_int(const std::string &text, int &out)
{
    try {
        std::size_t used = 0;
        long value = std::stol(text, &used);
        if (used != text.size() || value < 0 || value > 1'000'000'000) return false;
        out = static_cast<int>(value);
        return true;
    } catch (...) {
        return false;
    }
}

#define INT_OPTION(flag, env, member, help)                                                                            \
    Option                                                                                                             \
    {                                                                                                                  \
        flag, env, help, [](Settings &s, const std::string &v) { return to_int(v, s.member); }                         \
    }
#define TEXT_OPTION(flag, env, member, help)                                                                           \
    Option                                                                                                             \
    {                                                                                                                  \
        flag, env, help, [](Settings &s, const std::string &v) {                                                       \
            s.member = v;                                                                                              \
            return true;                                                                                               \
        }                                                                                                              \
    }

const std::vector<Option> &options()
{
    static const std::vector<Option> all = {
        TEXT_OPTION("--host", "TALLYRA_GATEWAY_HOST", host, "address to listen on (127.0.0.1)"),
        INT_OPTION("--port", "TALLYRA_GATEWAY_PORT", port, "port to listen on (54321; 0 = any free port)"),
        TEXT_OPTION("--socket", "TALLYRA_GATEWAY_SOCKET", socket,
                    "Unix socket to listen on instead of --host and --port (for a front proxy)"),
        TEXT_OPTION("--ready-file", "TALLYRA_GATEWAY_READY_FILE", ready_file,
                    "file to write the bound port to once serving"),
        TEXT_OPTION("--db", "TALLYRA_GATEWAY_DB", db,
                    "libpq connection string without user, e.g. 'host=/tmp port=5432 dbname=tallyra': the primary"),
        TEXT_OPTION("--read-db", "TALLYRA_GATEWAY_READ_DB", read_db,
                    "libpq connection string without user of the hot standbys that answer the calls of procedures "
                    "that only read, several as libpq lists hosts ('host=/a,/b port=5433,5434 dbname=tallyra'); "
                    "each connection goes to the next that answers, and the primary answers when none does "
                    "(none: the primary answers every call)"),
        TEXT_OPTION("--public-url", "TALLYRA_URL", public_url, "URL clients use to reach the gateway"),
        TEXT_OPTION("--mailbox-dir", "TALLYRA_MAILBOX", mailbox_dir,
                    "folder that receives every e-mail, one file each"),
        TEXT_OPTION("--storage-dir", "TALLYRA_STORAGE_DIR", storage_dir,
                    "folder served under /storage/v1/object/public/"),
        INT_OPTION("--threads", "TALLYRA_GATEWAY_THREADS", threads, "HTTP worker threads (64)"),
        INT_OPTION("--keep-alive-timeout", "TALLYRA_GATEWAY_KEEP_ALIVE_TIMEOUT", keep_alive_timeout,
                   "seconds an idle keep-alive connection is kept (5)"),
        INT_OPTION("--pool-size", "TALLYRA_GATEWAY_POOL_SIZE", pool_size,
                   "database connections for procedure calls (4)"),
        INT_OPTION("--auth-pool-size", "TALLYRA_GATEWAY_AUTH_POOL_SIZE", auth_pool_size,
                   "database connections for the auth service (4)"),
        INT_OPTION("--pool-queue", "TALLYRA_GATEWAY_POOL_QUEUE", pool_queue,
                   "calls that may wait for a database connection, in each pool; a call beyond them is refused at "
                   "once with 503 and Retry-After, so that under overload the calls let in stay quick (8)"),
        INT_OPTION("--pool-wait-ms", "TALLYRA_GATEWAY_POOL_WAIT_MS", pool_wait_ms,
                   "longest wait in that line before the call gets 503 (10000)"),
        INT_OPTION("--answer-store-mb", "TALLYRA_GATEWAY_ANSWER_STORE_MB", answer_store_mb,
                   "MB of large published answers kept in memory, gzip-compressed (256; 0 = none)"),
        INT_OPTION("--statement-timeout-ms", "TALLYRA_GATEWAY_STATEMENT_TIMEOUT_MS", statement_timeout_ms,
                   "statement timeout (10000)"),
        INT_OPTION("--collect-per-hour", "TALLYRA_COLLECT_PER_HOUR", collect_per_hour,
                   "analytics requests per hour per client address (3600)"),
        INT_OPTION("--collect-burst", "TALLYRA_COLLECT_BURST", collect_burst,
                   "burst allowed by the analytics limit (120)"),
        INT_OPTION("--jwt-expiry", "TALLYRA_AUTH_JWT_EXPIRY", jwt_expiry, "access token lifetime in seconds (3600)"),
        INT_OPTION("--otp-expiry", "TALLYRA_AUTH_OTP_EXPIRY", otp_expiry, "one-time code lifetime in seconds (3600)"),
        INT_OPTION("--otp-max-attempts", "TALLYRA_AUTH_OTP_MAX_ATTEMPTS", otp_max_attempts,
                   "wrong tries before a code is voided (5)"),
        INT_OPTION("--email-interval", "TALLYRA_AUTH_EMAIL_INTERVAL", email_interval,
                   "seconds between two mails of a kind to one user (60)"),
        INT_OPTION("--email-per-hour", "TALLYRA_AUTH_EMAIL_PER_HOUR", email_per_hour,
                   "mails per hour for the whole project (30)"),
        INT_OPTION("--email-reserved-for-recovery", "TALLYRA_AUTH_EMAIL_RESERVED_FOR_RECOVERY",
                   email_reserved_for_recovery,
                   "mails of each hour's quota that only password recovery may use, never sign-up confirmations (10)"),
        INT_OPTION("--refresh-reuse-interval", "TALLYRA_AUTH_REFRESH_REUSE_INTERVAL", refresh_reuse_interval,
                   "seconds a just-rotated refresh token may be presented again (10)"),
        INT_OPTION("--verify-per-hour", "TALLYRA_AUTH_VERIFY_PER_HOUR", verify_per_hour,
                   "verify requests per hour per client address (360)"),
        INT_OPTION("--token-per-hour", "TALLYRA_AUTH_TOKEN_PER_HOUR", token_per_hour,
                   "token requests per hour per client address (1800)"),
        INT_OPTION("--rate-burst", "TALLYRA_AUTH_RATE_BURST", rate_burst,
                   "burst allowed by the per-address limits (30)"),
        INT_OPTION("--mail-requests-per-hour", "TALLYRA_AUTH_MAIL_REQUESTS_PER_HOUR", mail_requests_per_hour,
                   "signup, recover and resend requests per hour per client address, together (10)"),
        INT_OPTION("--mail-requests-burst", "TALLYRA_AUTH_MAIL_REQUESTS_BURST", mail_requests_burst,
                   "burst allowed by the limit on signup, recover and resend (5)"),
        INT_OPTION("--password-attempts", "TALLYRA_AUTH_PASSWORD_ATTEMPTS", password_attempts,
                   "password attempts per account (sign-in, or the current password when changing it) within "
                   "--password-window; a right password starts the count afresh (10)"),
        INT_OPTION("--password-window", "TALLYRA_AUTH_PASSWORD_WINDOW", password_window,
                   "seconds over which password attempts are counted; an account that used them all is refused "
                   "until its window ends (900)"),
        INT_OPTION("--password-change-window", "TALLYRA_AUTH_PASSWORD_CHANGE_WINDOW", password_change_window,
                   "seconds after a sign-in or recovery during which the password may be changed without the "
                   "current one (600)"),
        INT_OPTION("--min-password-length", "TALLYRA_AUTH_MIN_PASSWORD_LENGTH", min_password_length,
                   "shortest password accepted (6)"),
        INT_OPTION("--hash-threads", "TALLYRA_AUTH_HASH_THREADS", hash_threads,
                   "threads that hash and check passwords (bcrypt, cost 10), beside the request threads (0 = one "
                   "per core)"),
        INT_OPTION("--hash-queue", "TALLYRA_AUTH_HASH_QUEUE", hash_queue,
                   "passwords that may wait to be hashed or checked; a sign-in beyond them is refused at once with "
                   "503 and Retry-After (256)"),
        Option{"--autoconfirm", "TALLYRA_AUTH_AUTOCONFIRM", "sign-ups need no e-mail confirmation (false)",
               [](Settings &s, const std::string &v) {
                   s.autoconfirm = v == "1" || v == "true" || v == "on";
                   return true;
               }},
        TEXT_OPTION("--site-url", "TALLYRA_AUTH_SITE_URL", site_url,
                    "where e-mail links lead when redirect_to is missing or not allowed (the public URL)"),
        Option{"--redirect-allow-list", "TALLYRA_AUTH_REDIRECT_ALLOW_LIST",
               "comma-separated origins redirect_to may name: scheme://host[:port], * for any host or port "
               "(tallyra://*,http://127.0.0.1:*,http://localhost:*)",
               [](Settings &s, const std::string &v) {
                   s.redirect_allow_list.clear();
                   std::stringstream in(v);
                   std::string item;
                   while (std::getline(in, item, ','))
                       if (!item.empty()) {
                           if (!parse_allow_entry(item)) return false;
                           s.redirect_allow_list.push_back(item);
                       }
                   return true;
               }},
    };
    return all;
}

} // namespace

std::string Settings::parse(int argc, char **argv)
{
    std::map<std::string, std::string> given;
    for (int i = 0; i < argc; ++i) {
        std::string arg = argv[i];
        std::string value;
        auto eq = arg.find('=');
        if (eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
        } else if (arg == "--autoconfirm") {
            value = "true";
        } else if (i + 1 < argc) {
            value = argv[++i];
        } else {
            return "missing value for " + arg;
        }
        given[arg] = value;
    }
    for (const auto &option : options()) {
        std::string value;
        bool have = false;
        if (auto it = given.find(option.flag); it != given.end()) {
            value = it->second;
            have = true;
            given.erase(it);
        } else if (const char *env = std::getenv(option.env); env && *env) {
            value = env;
            have = true;
        }
        if (have && !option.set(*this, value)) return std::string("bad value for ") + option.flag + ": " + value;
    }
    if (!given.empty()) return "unknown option " + given.begin()->first;

    if (const char *secret = std::getenv("TALLYRA_JWT_SECRET")) jwt_secret = secret;
    if (const char *secret = std::getenv("TALLYRA_MAILBOX_SECRET")) mailbox_secret = secret;
    if (!mailbox_secret.empty() && mailbox_secret.size() < 32)
        return "TALLYRA_MAILBOX_SECRET must be at least 32 characters";
    if (jwt_secret.size() < 32) return "TALLYRA_JWT_SECRET must be set to at least 32 characters";
    if (db.empty()) return "--db is required";
    if (public_url.empty()) public_url = "http://" + host + ":" + std::to_string(port);
    while (!public_url.empty() && public_url.back() == '/')
        public_url.pop_back();
    if (site_url.empty()) site_url = public_url;
    if (email_reserved_for_recovery > email_per_hour)
        return "--email-reserved-for-recovery cannot be more than --email-per-hour";
    if (pool_size < 1 || auth_pool_size < 1 || threads < 2)
        return "pool sizes must be at least 1 and threads at least 2";
    return {};
}

std::string Settings::help()
{
    std::ostringstream out;
    out << "usage: tallyra-gateway serve [options]\n"
           "       tallyra-gateway mint-key <role> <seconds>   (prints an HS256 key; secret from "
           "TALLYRA_JWT_SECRET)\n\n"
           "The JWT secret is read from the environment variable TALLYRA_JWT_SECRET, the mailbox's secret\n"
           "address (optional) from TALLYRA_MAILBOX_SECRET.\n"
           "Each option may also be given by the environment variable shown.\n\n";
    for (const auto &option : options())
        out << "  " << option.flag << " (" << option.env << ")\n      " << option.help << "\n";
    return out.str();
}

} // namespace tallyra
