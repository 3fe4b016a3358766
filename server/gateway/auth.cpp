// /auth/v1: e-mail and password accounts, one-time codes by mail, sessions with rotating refresh
// tokens and PKCE, answering with the hosted auth service's bodies and error codes.
#include <algorithm>
#include <cmath>
#include <ctime>
#include <regex>
#include <set>

#include "framing.h"
#include "mailbox.h"
#include "redirects.h"
#include "services.h"

namespace tallyra {

namespace {

// ---------------------------------------------------------------------------------------------
// Errors

struct AuthError {
    int status;
    std::string code;
    std::string message;
    json extra = json::object();
};

AuthError validation(const std::string &message, int status = 400)
{
    return AuthError{status, "validation_failed", message};
}

const AuthError kBadOtp{403, "otp_expired", "Token has expired or is invalid"};
const AuthError kBadCredentials{400, "invalid_credentials", "Invalid login credentials"};
const AuthError kRateLimited{429, "over_request_rate_limit", "Request rate limit reached"};
const AuthError kMailQuotaReached{429, "over_email_send_rate_limit", "email rate limit exceeded"};

// Clients that send X-Supabase-Api-Version 2024-01-01 or later get the newer error shape.
bool newer_error_shape(const httplib::Request &req)
{
    static const std::regex date("^\\d{4}-\\d{2}-\\d{2}");
    std::string version = req.get_header_value("X-Supabase-Api-Version");
    return std::regex_search(version, date) && version.substr(0, 10) >= "2024-01-01";
}

void send_auth_error(const httplib::Request &req, httplib::Response &res, const AuthError &e)
{
    json body;
    if (newer_error_shape(req)) {
        body = json{{"code", e.code}, {"message", e.message}};
        res.set_header("X-Supabase-Api-Version", "2024-01-01");
    } else {
        body = json{{"code", e.status}, {"error_code", e.code}, {"msg", e.message}};
    }
    for (auto &[k, v] : e.extra.items())
        body[k] = v;
    res.set_header("x-sb-error-code", e.code);
    send_json(res, e.status, body);
}

// ---------------------------------------------------------------------------------------------
// Request bodies

json body_of(const httplib::Request &req)
{
    if (!req.body.empty() && !is_json_content_type(req))
        throw AuthError{415, "validation_failed", "Content-Type must be application/json"};
    if (req.body.empty()) return json::object();
    json body;
    try {
        body = json::parse(req.body);
    } catch (const json::parse_error &e) {
        throw AuthError{400, "bad_json", std::string("Could not parse request body as JSON: ") + e.what()};
    }
    if (!body.is_object()) throw AuthError{400, "bad_json", "Could not parse request body as JSON: expected an object"};
    return body;
}

std::string text_field(const json &body, const char *key)
{
    auto it = body.find(key);
    if (it == body.end() || it->is_null()) return {};
    if (!it->is_string())
        throw AuthError{400, "bad_json",
                        std::string("Could not parse request body as JSON: \"") + key + "\" must be a string"};
    return it->get<std::string>();
}

std::string normalised_email(std::string email)
{
    auto not_space = [](unsigned char c) { return !std::isspace(c); };
    email.erase(email.begin(), std::find_if(email.begin(), email.end(), not_space));
    email.erase(std::find_if(email.rbegin(), email.rend(), not_space).base(), email.end());
    for (auto &c : email)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return email;
}

bool valid_email(const std::string &email)
{
    if (email.size() > 255) return false;
    auto at = email.find('@');
    if (at == std::string::npos || at == 0 || email.find('@', at + 1) != std::string::npos) return false;
    std::string domain = email.substr(at + 1);
    auto dot = domain.find('.');
    if (domain.empty() || dot == std::string::npos || dot == 0 || domain.back() == '.') return false;
    return std::none_of(email.begin(), email.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; });
}

bool valid_uuid(const std::string &text)
{
    static const std::regex uuid("^[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}$");
    return std::regex_match(text, uuid);
}

struct Pkce {
    std::string challenge;
    std::string method;
};

std::optional<Pkce> pkce_of(const json &body)
{
    std::string challenge = text_field(body, "code_challenge");
    std::string method = text_field(body, "code_challenge_method");
    if (challenge.empty() && method.empty()) return std::nullopt;
    if (challenge.empty() || method.empty())
        throw validation("PKCE flow requires code_challenge_method and code_challenge");
    for (auto &c : method)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (method != "s256" && method != "plain") throw validation("Code challenge method not supported");
    if (challenge.size() < 43 || challenge.size() > 128)
        throw validation("code challenge has to be between 43 and 128 characters");
    static const std::regex charset("^[A-Za-z0-9._~-]+$");
    if (!std::regex_match(challenge, charset))
        throw validation(
            "code challenge can only contain alphanumeric characters, hyphens, periods, underscores and tildes");
    return Pkce{challenge, method};
}

std::string now_iso()
{
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count() % 1000000;
    std::tm utc{};
    gmtime_r(&t, &utc);
    char buffer[48];
    std::size_t n = std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(buffer + n, sizeof buffer - n, ".%06lldZ", static_cast<long long>(micros));
    return buffer;
}

// ---------------------------------------------------------------------------------------------
// Users

std::string ts(const char *column)
{
    return std::string("to_char(") + column + " at time zone 'UTC', 'YYYY-MM-DD\"T\"HH24:MI:SS.US\"Z\"')";
}

struct User {
    std::string id, aud, role, email, phone, app_meta, user_meta, created_at, updated_at;
    std::optional<std::string> email_confirmed_at, confirmation_sent_at, recovery_sent_at, confirmed_at,
        last_sign_in_at, banned_until;
    bool is_anonymous = false, has_password = false, confirmed = false, banned = false;
};

const std::string &user_select()
{
    static const std::string sql = "select id, aud, role, coalesce(email, ''), coalesce(phone, ''), "
                                   "raw_app_meta_data::text, raw_user_meta_data::text, "
                                   + ts("created_at") + ", " + ts("updated_at") + ", " + ts("email_confirmed_at") + ", "
                                   + ts("confirmation_sent_at") + ", " + ts("recovery_sent_at") + ", "
                                   + ts("confirmed_at") + ", " + ts("last_sign_in_at") + ", " + ts("banned_until")
                                   + ", is_anonymous, encrypted_password is not null, email_confirmed_at is not null, "
                                     "coalesce(banned_until > now(), false) "
                                     "from auth.users where deleted_at is null and ";
    return sql;
}

std::optional<User> find_user(PGconn *conn, const std::string &column, const std::string &value, bool lock = false)
{
    Result r = exec(conn, user_select() + column + " = $1" + (lock ? " for update" : ""), {value});
    if (r.rows() == 0) return std::nullopt;
    User u;
    u.id = r.text(0, 0);
    u.aud = r.text(0, 1);
    u.role = r.text(0, 2);
    u.email = r.text(0, 3);
    u.phone = r.text(0, 4);
    u.app_meta = r.text(0, 5);
    u.user_meta = r.text(0, 6);
    u.created_at = r.text(0, 7);
    u.updated_at = r.text(0, 8);
    u.email_confirmed_at = r.opt(0, 9);
    u.confirmation_sent_at = r.opt(0, 10);
    u.recovery_sent_at = r.opt(0, 11);
    u.confirmed_at = r.opt(0, 12);
    u.last_sign_in_at = r.opt(0, 13);
    u.banned_until = r.opt(0, 14);
    u.is_anonymous = r.boolean(0, 15);
    u.has_password = r.boolean(0, 16);
    u.confirmed = r.boolean(0, 17);
    u.banned = r.boolean(0, 18);
    return u;
}

json user_json(PGconn *conn, const User &u)
{
    json j;
    j["id"] = u.id;
    j["aud"] = u.aud;
    j["role"] = u.role;
    j["email"] = u.email;
    if (u.email_confirmed_at) j["email_confirmed_at"] = *u.email_confirmed_at;
    j["phone"] = u.phone;
    if (u.confirmation_sent_at) j["confirmation_sent_at"] = *u.confirmation_sent_at;
    if (u.recovery_sent_at) j["recovery_sent_at"] = *u.recovery_sent_at;
    if (u.confirmed_at) j["confirmed_at"] = *u.confirmed_at;
    if (u.last_sign_in_at) j["last_sign_in_at"] = *u.last_sign_in_at;
    j["app_metadata"] = json::parse(u.app_meta);
    j["user_metadata"] = json::parse(u.user_meta);
    json identities = json::array();
    Result r = exec(conn,
                    "select id, provider_id, user_id, identity_data::text, provider, " + ts("last_sign_in_at") + ", "
                        + ts("created_at") + ", " + ts("updated_at")
                        + ", email from auth.identities where user_id = $1 order by created_at",
                    {u.id});
    for (int i = 0; i < r.rows(); ++i) {
        json id;
        id["identity_id"] = r.text(i, 0);
        id["id"] = r.text(i, 1);
        id["user_id"] = r.text(i, 2);
        id["identity_data"] = json::parse(r.text(i, 3));
        id["provider"] = r.text(i, 4);
        id["last_sign_in_at"] = r.null(i, 5) ? json(nullptr) : json(r.text(i, 5));
        id["created_at"] = r.text(i, 6);
        id["updated_at"] = r.text(i, 7);
        id["email"] = r.null(i, 8) ? json("") : json(r.text(i, 8));
        identities.push_back(std::move(id));
    }
    j["identities"] = std::move(identities);
    j["created_at"] = u.created_at;
    j["updated_at"] = u.updated_at;
    if (u.banned_until) j["banned_until"] = *u.banned_until;
    j["is_anonymous"] = u.is_anonymous;
    return j;
}

void check_password_policy(const std::string &password, int min_length)
{
    if (password.size() > 72) throw validation("Password cannot be longer than 72 characters");
    if (static_cast<int>(password.size()) < min_length)
        throw AuthError{422, "weak_password",
                        "Password should be at least " + std::to_string(min_length) + " characters.",
                        json{{"weak_password", json{{"reasons", json::array({"length"})}}}}};
}

// ---------------------------------------------------------------------------------------------
// The service

class AuthService {
public:
    explicit AuthService(Context &ctx)
        : ctx_(ctx), s_(ctx.settings), code_key_(hmac_sha256(s_.jwt_secret, "tallyra one-time codes")),
          refresh_key_(hmac_sha256(s_.jwt_secret, "tallyra refresh tokens")), redirects_(s_.redirect_allow_list)
    {
    }

    void signup(const httplib::Request &req, httplib::Response &res);
    void token(const httplib::Request &req, httplib::Response &res);
    void verify_post(const httplib::Request &req, httplib::Response &res);
    void verify_link(const httplib::Request &req, httplib::Response &res);
    void recover(const httplib::Request &req, httplib::Response &res);
    void resend(const httplib::Request &req, httplib::Response &res);
    void get_user(const httplib::Request &req, httplib::Response &res);
    void put_user(const httplib::Request &req, httplib::Response &res);
    void logout(const httplib::Request &req, httplib::Response &res);
    void admin_create_user(const httplib::Request &req, httplib::Response &res);

    // Runs a handler: the API key first, then the handler, turning failures into auth errors.
    template <class Fn> void handle(const httplib::Request &req, httplib::Response &res, bool needs_key, Fn fn)
    {
        if (needs_key && !check_api_key(ctx_, req, res)) return;
        try {
            fn();
        } catch (const AuthError &e) {
            send_auth_error(req, res, e);
        } catch (const Overloaded &e) {
            send_auth_error(req, res, AuthError{503, "unexpected_failure", e.what()});
            res.set_header("Retry-After", kRetryAfterSeconds);
        } catch (const DbUnavailable &e) {
            std::fprintf(stderr, "auth: database unavailable: %s\n", e.what());
            send_auth_error(req, res, AuthError{500, "unexpected_failure", "Database error: service unavailable"});
        } catch (const std::exception &e) {
            std::fprintf(stderr, "auth: %s %s failed: %s\n", req.method.c_str(), req.path.c_str(), e.what());
            send_auth_error(req, res,
                            AuthError{500, "unexpected_failure",
                                      "Unexpected failure, please check server logs for more information"});
        }
    }

private:
    std::string redirect_for(const std::string &wanted) const
    {
        return redirects_.allows(wanted) ? wanted : s_.site_url;
    }
    std::string redirect_of(const httplib::Request &req) const
    {
        std::string wanted = req.get_header_value("redirect_to");
        if (wanted.empty()) wanted = req.get_param_value("redirect_to");
        return redirect_for(wanted);
    }
    std::string code_hash(const std::string &user_id, const std::string &type, const std::string &code) const
    {
        return hex(hmac_sha256(code_key_, user_id + ":" + type + ":" + code));
    }
    std::string refresh_token_of(const std::string &nonce) const
    {
        return base64url_encode(hmac_sha256(refresh_key_, nonce));
    }

    // Requests that may send mail, together, per client address: one client must not spend the project's
    // mail on addresses of its choosing.
    void limit_mail_requests(const httplib::Request &req)
    {
        if (!limiter_.allow("mail:" + client_address(req), s_.mail_requests_per_hour, s_.mail_requests_burst))
            throw kRateLimited;
    }

    // Whether the project's hourly quota has room for a mail of this kind. Sign-up confirmations stop
    // short of it by the share kept for recovery, so that a flood of sign-ups cannot keep a user from
    // resetting a password.
    bool mail_quota_left(PGconn *conn, const std::string &type) const
    {
        int quota = type == "recovery" ? s_.email_per_hour : s_.email_per_hour - s_.email_reserved_for_recovery;
        return exec(conn, "select count(*) from auth.mail_log where sent_at > now() - interval '1 hour'").integer(0, 0)
               < quota;
    }

    // Before a request that may mean a mail (the one-time token types "confirmation", "recovery") is
    // answered: the project's quota, said in the answer rather than found by the mail worker later (it
    // tells nothing about the address), then the interval between two mails of a kind to one address,
    // counted for every address asked about, whether it has an account or not.
    void claim_mail_slot(PGconn *conn, const std::string &email, const std::string &type) const
    {
        if (!mail_quota_left(conn, type)) throw kMailQuotaReached;
        Result claimed =
            exec(conn,
                 "insert into auth.mail_requests as m (email, kind) values ($1, $2) on conflict (email, kind) "
                 "do update set requested_at = now() where m.requested_at <= now() - make_interval(secs => $3::int) "
                 "returning 1",
                 {email, type, std::to_string(s_.email_interval)});
        if (claimed.rows() > 0) return;
        Result age = exec(conn,
                          "select extract(epoch from now() - requested_at)::float8 from auth.mail_requests "
                          "where email = $1 and kind = $2",
                          {email, type});
        int wait = std::max(1, static_cast<int>(std::ceil(s_.email_interval - std::stod(age.text(0, 0)))));
        throw AuthError{429, "over_email_send_rate_limit",
                        "For security purposes, you can only request this after " + std::to_string(wait) + " seconds."};
    }

    // Mail goes out after the answer, from the mail worker: what the answer says and how long it takes
    // must not tell whether the address has an account. `conn` is the caller's, idle.
    void queue_mail(PGconn *conn, const std::string &type, const std::string &email, const std::optional<Pkce> &pkce,
                    const std::string &redirect);
    void deliver_mail(const std::string &type, const std::string &email, const std::optional<Pkce> &pkce,
                      const std::string &redirect);
    // A mail that was due and is not sent: logged and counted, never dropped in silence.
    void record_undelivered(PGconn *conn, const std::string &type, const std::string &reason);

    // Counts a password attempt against the account before the password is checked, so that parallel
    // guesses cannot get past the bound, and refuses once the account has used its attempts for the
    // window (as the hosted service answers its rate limits). Outside any transaction: a wrong guess
    // stays counted when the rest of its request rolls back.
    void claim_password_attempt(PGconn *conn, const std::string &email) const
    {
        Result r = exec(conn,
                        "with ended as (delete from auth.password_attempts where email <> $1 "
                        "and window_start <= now() - make_interval(secs => $2::int)) "
                        "insert into auth.password_attempts as a (email) values ($1) on conflict (email) do update set "
                        "attempts = case when a.window_start <= now() - make_interval(secs => $2::int) then 1 "
                        "else a.attempts + 1 end, "
                        "window_start = case when a.window_start <= now() - make_interval(secs => $2::int) then now() "
                        "else a.window_start end returning attempts",
                        {email, std::to_string(s_.password_window)});
        if (r.integer(0, 0) > s_.password_attempts) throw kRateLimited;
    }
    void clear_password_attempts(PGconn *conn, const std::string &email) const
    {
        exec(conn, "delete from auth.password_attempts where email = $1", {email});
    }
    bool password_matches(PGconn *conn, const std::string &user_id, const std::string &password) const
    {
        Result stored = exec(conn, "select encrypted_password from auth.users where id = $1", {user_id});
        return ctx_.hasher->matches(password, stored.rows() ? stored.opt(0, 0) : std::nullopt);
    }
    // Records a fresh code for the user and returns the mail that carries it.
    Mail code_mail(PGconn *conn, const User &u, const std::string &type, const std::optional<Pkce> &pkce,
                   const std::string &redirect);
    std::string create_refresh_token(PGconn *conn, const std::string &user_id, const std::string &session_id,
                                     const std::optional<std::string> &parent);
    json session_json(PGconn *conn, const std::string &user_id, const std::string &session_id,
                      const std::string &refresh_token);
    json issue_session(PGconn *conn, const std::string &user_id, const std::string &method);
    void confirm_email(PGconn *conn, const std::string &user_id);

    void grant_password(const httplib::Request &req, httplib::Response &res);
    void grant_refresh(const httplib::Request &req, httplib::Response &res);
    void grant_pkce(const httplib::Request &req, httplib::Response &res);

    struct Bearer {
        User user;
        json claims;
        std::string session_id;
    };
    Bearer authenticate(PGconn *conn, const httplib::Request &req);
    // Whether the session began (by a sign-in, a code or a recovery link) within the password-change window.
    bool signed_in_lately(PGconn *conn, const std::string &session_id) const
    {
        if (session_id.empty()) return false;
        Result r =
            exec(conn, "select created_at > now() - make_interval(secs => $2::int) from auth.sessions where id = $1",
                 {session_id, std::to_string(s_.password_change_window)});
        return r.rows() > 0 && r.boolean(0, 0);
    }

    Context &ctx_;
    const Settings &s_;
    std::string code_key_;
    std::string refresh_key_;
    RedirectAllowList redirects_;
    RateLimiter limiter_;
};

void AuthService::queue_mail(PGconn *conn, const std::string &type, const std::string &email,
                             const std::optional<Pkce> &pkce, const std::string &redirect)
{
    if (!ctx_.mail_worker->post([=, this] { deliver_mail(type, email, pkce, redirect); }))
        record_undelivered(conn, type, "the mail queue is full");
}

void AuthService::record_undelivered(PGconn *conn, const std::string &type, const std::string &reason)
{
    try {
        Result n = exec(conn,
                        "with failed as (insert into auth.undelivered_mail (kind, reason) values ($1, $2)) "
                        "select count(*) + 1 from auth.undelivered_mail where failed_at > now() - interval '1 hour'",
                        {type, reason});
        std::fprintf(stderr, "auth: a %s mail was not sent: %s (%lld undelivered in the last hour)\n", type.c_str(),
                     reason.c_str(), n.integer(0, 0));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "auth: a %s mail was not sent: %s (and could not be counted: %s)\n", type.c_str(),
                     reason.c_str(), e.what());
    }
}

void AuthService::deliver_mail(const std::string &type, const std::string &email, const std::optional<Pkce> &pkce,
                               const std::string &redirect)
{
    std::string reason;
    try {
        auto lease = ctx_.auth_pool->acquire_in_background();
        PGconn *conn = lease.get();
        Transaction tx(conn);
        auto user = find_user(conn, "email", email, true);
        // Recovery goes to any account, a confirmation code only to one that still needs it.
        std::optional<Mail> mail;
        if (user && (type == "recovery" || !user->confirmed)) mail = code_mail(conn, *user, type, pkce, redirect);
        exec(conn, "delete from auth.mail_requests where requested_at < now() - make_interval(secs => $1::int)",
             {std::to_string(s_.email_interval)});
        tx.commit();
        // Only once the code is recorded: whoever reads the mail may use it at once.
        if (mail) {
            ctx_.mailbox->send(*mail);
            std::fprintf(stderr, "auth: %s mail sent to %s\n", mail->kind.c_str(), mail->to.c_str());
        }
        return;
    } catch (const AuthError &e) {
        reason = e.message;
    } catch (const std::exception &e) {
        reason = e.what();
    }
    try {
        record_undelivered(ctx_.auth_pool->acquire_in_background().get(), type, reason);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "auth: a %s mail was not sent: %s (and could not be counted: %s)\n", type.c_str(),
                     reason.c_str(), e.what());
    }
}

Mail AuthService::code_mail(PGconn *conn, const User &u, const std::string &type, const std::optional<Pkce> &pkce,
                            const std::string &redirect)
{
    // The quota again, now that the mail is due: the lock makes concurrent senders count one after another.
    exec(conn, "select pg_advisory_xact_lock(7261001)");
    if (!mail_quota_left(conn, type)) throw kMailQuotaReached;

    std::optional<std::string> flow_id;
    exec(conn,
         "delete from auth.flow_state where id in "
         "(select flow_state_id from auth.one_time_tokens where user_id = $1 and token_type = $2)",
         {u.id, type});
    if (pkce) {
        Result f =
            exec(conn,
                 "insert into auth.flow_state (user_id, code_challenge, code_challenge_method, authentication_method) "
                 "values ($1, $2, $3, $4) returning id",
                 {u.id, pkce->challenge, pkce->method, type == "recovery" ? "recovery" : "email/signup"});
        flow_id = f.text(0, 0);
    }
    std::string code = random_digits(6);
    std::string link_token = random_token();
    exec(
        conn,
        "insert into auth.one_time_tokens (user_id, token_type, code_hash, link_hash, relates_to, redirect_to, "
        "flow_state_id, expires_at) "
        "values ($1, $2, $3, $4, $5, $6, $7, now() + make_interval(secs => $8::int)) "
        "on conflict (user_id, token_type) do update set code_hash = excluded.code_hash, link_hash = "
        "excluded.link_hash, "
        "relates_to = excluded.relates_to, redirect_to = excluded.redirect_to, flow_state_id = excluded.flow_state_id, "
        "attempts = 0, created_at = now(), expires_at = excluded.expires_at",
        {u.id, type, code_hash(u.id, type, code), hex(sha256(link_token)), u.email, redirect, flow_id,
         std::to_string(s_.otp_expiry)});
    exec(conn,
         std::string("update auth.users set ") + (type == "recovery" ? "recovery_sent_at" : "confirmation_sent_at")
             + " = now(), updated_at = now() where id = $1",
         {u.id});
    const std::string kind = type == "recovery" ? "recovery" : "signup";
    exec(conn, "insert into auth.mail_log (recipient, kind) values ($1, $2)", {u.email, kind});

    Mail mail;
    mail.to = u.email;
    mail.kind = kind;
    mail.code = code;
    mail.link = s_.public_url + "/auth/v1/verify?token=" + link_token + "&type=" + kind
                + "&redirect_to=" + url_encode(redirect);
    int minutes = s_.otp_expiry / 60;
    if (kind == "signup") {
        mail.subject = "Confirm your signup";
        mail.body = "Welcome to Tallyra!\r\n\r\nYour confirmation code is: " + code
                    + "\r\n\r\nEnter it in the app to confirm your account, or follow this link:\r\n" + mail.link
                    + "\r\n\r\nThe code is valid for " + std::to_string(minutes) + " minutes.\r\n";
    } else {
        mail.subject = "Reset your password";
        mail.body = "Your password recovery code is: " + code
                    + "\r\n\r\nEnter it in the app to set a new password, or follow this link:\r\n" + mail.link
                    + "\r\n\r\nThe code is valid for " + std::to_string(minutes)
                    + " minutes. If you did not ask for this, ignore this mail.\r\n";
    }
    return mail;
}

std::string AuthService::create_refresh_token(PGconn *conn, const std::string &user_id, const std::string &session_id,
                                              const std::optional<std::string> &parent)
{
    std::string nonce = random_token(24);
    std::string token = refresh_token_of(nonce);
    exec(conn,
         "insert into auth.refresh_tokens (token_hash, nonce, user_id, session_id, parent_id) values ($1, $2, $3, $4, "
         "$5)",
         {hex(sha256(token)), nonce, user_id, session_id, parent});
    return token;
}

json AuthService::session_json(PGconn *conn, const std::string &user_id, const std::string &session_id,
                               const std::string &refresh_token)
{
    auto user = find_user(conn, "id", user_id);
    if (!user) throw AuthError{403, "user_not_found", "User not found"};
    Result s =
        exec(conn, "select amr_method, extract(epoch from created_at)::bigint, aal from auth.sessions where id = $1",
             {session_id});
    if (s.rows() == 0) throw AuthError{400, "session_not_found", "Session not found"};
    auto now = unix_now();
    auto expires_at = now + s_.jwt_expiry;
    json claims;
    claims["aud"] = "authenticated";
    claims["exp"] = expires_at;
    claims["iat"] = now;
    claims["iss"] = s_.public_url + "/auth/v1";
    claims["sub"] = user->id;
    claims["email"] = user->email;
    claims["phone"] = user->phone;
    claims["app_metadata"] = json::parse(user->app_meta);
    claims["user_metadata"] = json::parse(user->user_meta);
    claims["role"] = user->role.empty() ? "authenticated" : user->role;
    claims["aal"] = s.text(0, 2);
    claims["amr"] = json::array({json{{"method", s.text(0, 0)}, {"timestamp", s.integer(0, 1)}}});
    claims["session_id"] = session_id;
    claims["is_anonymous"] = user->is_anonymous;
    json out;
    out["access_token"] = jwt_sign(claims, s_.jwt_secret);
    out["token_type"] = "bearer";
    out["expires_in"] = s_.jwt_expiry;
    out["expires_at"] = expires_at;
    out["refresh_token"] = refresh_token;
    out["user"] = user_json(conn, *user);
    return out;
}

json AuthService::issue_session(PGconn *conn, const std::string &user_id, const std::string &method)
{
    Result s =
        exec(conn, "insert into auth.sessions (user_id, amr_method) values ($1, $2) returning id", {user_id, method});
    std::string session_id = s.text(0, 0);
    std::string token = create_refresh_token(conn, user_id, session_id, std::nullopt);
    exec(conn, "update auth.users set last_sign_in_at = now(), updated_at = now() where id = $1", {user_id});
    exec(conn, "update auth.identities set last_sign_in_at = now() where user_id = $1", {user_id});
    return session_json(conn, user_id, session_id, token);
}

void AuthService::confirm_email(PGconn *conn, const std::string &user_id)
{
    exec(conn,
         "update auth.users set email_confirmed_at = coalesce(email_confirmed_at, now()), updated_at = now(), "
         "raw_user_meta_data = raw_user_meta_data || '{\"email_verified\": true}' where id = $1",
         {user_id});
    exec(conn,
         "update auth.identities set identity_data = identity_data || '{\"email_verified\": true}', updated_at = now() "
         "where user_id = $1 and provider = 'email'",
         {user_id});
}

// POST /signup
void AuthService::signup(const httplib::Request &req, httplib::Response &res)
{
    limit_mail_requests(req);
    json body = body_of(req);
    std::string email = normalised_email(text_field(body, "email"));
    std::string password = text_field(body, "password");
    json data = body.contains("data") && body["data"].is_object() ? body["data"] : json::object();
    if (!text_field(body, "phone").empty())
        throw AuthError{400, "phone_provider_disabled", "Phone signups are disabled"};
    if (password.empty()) throw validation("Signup requires a valid password");
    check_password_policy(password, s_.min_password_length);
    auto pkce = pkce_of(body);
    if (email.empty()) throw validation("An email address is required");
    if (!valid_email(email)) throw validation("Unable to validate email address: invalid format");
    std::string redirect = redirect_of(req);

    // The password is hashed whatever the address, so a new address does not take longer to answer; and
    // before a connection is taken, which it would hold idle meanwhile.
    const std::string hash = ctx_.hasher->hash(password);
    auto lease = ctx_.auth_pool->acquire();
    PGconn *conn = lease.get();
    Transaction tx(conn);
    exec(conn, "select pg_advisory_xact_lock(hashtext($1))", {email});
    auto existing = find_user(conn, "email", email, true);
    if (s_.autoconfirm && existing && existing->confirmed)
        throw AuthError{422, "user_already_exists", "User already registered"};
    if (!s_.autoconfirm || existing) // every answer that could mean a mail
        claim_mail_slot(conn, email, "confirmation");
    if (existing && existing->confirmed) {
        // Already registered: answer like a fresh sign-up but with no identities and send nothing, so the
        // reply does not tell strangers which addresses have accounts.
        tx.commit();
        std::string now = now_iso();
        json fake;
        fake["id"] = random_uuid();
        fake["aud"] = "authenticated";
        fake["role"] = "";
        fake["email"] = email;
        fake["phone"] = "";
        fake["confirmation_sent_at"] = now;
        fake["app_metadata"] = json{{"provider", "email"}, {"providers", json::array({"email"})}};
        fake["user_metadata"] = data;
        fake["identities"] = json::array();
        fake["created_at"] = now;
        fake["updated_at"] = now;
        fake["is_anonymous"] = false;
        send_json(res, 200, fake);
        return;
    }
    std::string id;
    if (existing) {
        id = existing->id; // registered but never confirmed: the code is sent again
    } else {
        id = random_uuid();
        json identity_data{{"sub", id}, {"email", email}, {"email_verified", false}, {"phone_verified", false}};
        json meta = data;
        for (auto &[k, v] : identity_data.items())
            meta[k] = v;
        exec(
            conn,
            "insert into auth.users (id, email, encrypted_password, raw_user_meta_data) values ($1, $2, $3, $4::jsonb)",
            {id, email, hash, meta.dump()});
        exec(conn,
             "insert into auth.identities (provider_id, user_id, identity_data, provider) values ($1::text, $1::uuid, "
             "$2::jsonb, 'email')",
             {id, identity_data.dump()});
        if (s_.autoconfirm) {
            confirm_email(conn, id);
            json session = issue_session(conn, id, "password");
            tx.commit();
            send_json(res, 200, session);
            return;
        }
    }
    exec(conn, "update auth.users set confirmation_sent_at = now(), updated_at = now() where id = $1", {id});
    json out = user_json(conn, *find_user(conn, "id", id));
    tx.commit();
    queue_mail(conn, "confirmation", email, pkce, redirect); // after the commit, so the worker finds the user
    send_json(res, 200, out);
}

// POST /token?grant_type=...
void AuthService::token(const httplib::Request &req, httplib::Response &res)
{
    if (!limiter_.allow("token:" + client_address(req), s_.token_per_hour, s_.rate_burst)) throw kRateLimited;
    std::string grant = req.get_param_value("grant_type");
    if (grant == "password")
        grant_password(req, res);
    else if (grant == "refresh_token")
        grant_refresh(req, res);
    else if (grant == "pkce")
        grant_pkce(req, res);
    else
        throw AuthError{400, "invalid_credentials", "unsupported_grant_type"};
}

void AuthService::grant_password(const httplib::Request &req, httplib::Response &res)
{
    json body = body_of(req);
    std::string email = normalised_email(text_field(body, "email"));
    std::string phone = text_field(body, "phone");
    std::string password = text_field(body, "password");
    if (email.empty() && phone.empty()) throw validation("missing email or phone");
    if (!email.empty() && !phone.empty())
        throw validation("Only an email address or phone number should be provided on login.");

    // The attempt is counted and the stored hash read first; the check, which takes a core for a tenth of
    // a second, holds no database connection.
    std::optional<User> user;
    std::optional<std::string> stored;
    {
        auto lease = ctx_.auth_pool->acquire();
        PGconn *conn = lease.get();
        if (!email.empty()) claim_password_attempt(conn, email);
        user = email.empty() ? std::nullopt : find_user(conn, "email", email);
        if (user && user->has_password)
            stored = exec(conn, "select encrypted_password from auth.users where id = $1", {user->id}).opt(0, 0);
    }
    // Without a stored hash the check takes the same time as a real one and fails.
    if (!ctx_.hasher->matches(password, stored)) throw kBadCredentials;
    auto lease = ctx_.auth_pool->acquire();
    PGconn *conn = lease.get();
    Transaction tx(conn);
    clear_password_attempts(conn, email);
    if (user->banned) throw AuthError{400, "user_banned", "User is banned"};
    if (!user->confirmed) throw AuthError{400, "email_not_confirmed", "Email not confirmed"};
    json session = issue_session(conn, user->id, "password");
    if (static_cast<int>(password.size()) < s_.min_password_length)
        session["weak_password"] =
            json{{"message", "Password should be at least " + std::to_string(s_.min_password_length) + " characters."},
                 {"reasons", json::array({"length"})}};
    tx.commit();
    send_json(res, 200, session);
}

void AuthService::grant_refresh(const httplib::Request &req, httplib::Response &res)
{
    json body = body_of(req);
    std::string token = text_field(body, "refresh_token");
    if (token.size() < 12) throw validation("Refresh token is not valid");

    auto lease = ctx_.auth_pool->acquire();
    PGconn *conn = lease.get();
    Transaction tx(conn);
    Result t = exec(
        conn,
        "select t.id, t.user_id, t.session_id, t.revoked, extract(epoch from now() - t.updated_at)::float8, "
        "coalesce(s.not_after < now(), false) from auth.refresh_tokens t join auth.sessions s on s.id = t.session_id "
        "where t.token_hash = $1",
        {hex(sha256(token))});
    if (t.rows() == 0)
        throw AuthError{400, "refresh_token_not_found", "Invalid Refresh Token: Refresh Token Not Found"};
    std::string token_id = t.text(0, 0), user_id = t.text(0, 1), session_id = t.text(0, 2);
    // One refresh of a session at a time: a concurrent retry waits here and then sees the rotation.
    exec(conn, "select 1 from auth.sessions where id = $1 for update", {session_id});
    t = exec(conn,
             "select revoked, extract(epoch from now() - updated_at)::float8 from auth.refresh_tokens where id = $1",
             {token_id});
    if (t.rows() == 0)
        throw AuthError{400, "refresh_token_not_found", "Invalid Refresh Token: Refresh Token Not Found"};
    bool revoked = t.boolean(0, 0);
    double since_revoked = std::stod(t.text(0, 1));
    Result expired =
        exec(conn, "select coalesce(not_after < now(), false) from auth.sessions where id = $1", {session_id});
    if (expired.boolean(0, 0)) throw AuthError{400, "session_expired", "Invalid Refresh Token: Session Expired"};
    auto user = find_user(conn, "id", user_id);
    if (!user) throw AuthError{400, "refresh_token_not_found", "Invalid Refresh Token: Refresh Token Not Found"};
    if (user->banned) throw AuthError{400, "user_banned", "User is banned"};

    if (revoked) {
        // The client may have lost the answer to its last refresh: the immediate parent of the live token
        // gets that same live token again, for a short while.
        Result child =
            exec(conn, "select nonce from auth.refresh_tokens where parent_id = $1 and not revoked", {token_id});
        if (child.rows() > 0 && since_revoked <= s_.refresh_reuse_interval) {
            json session = session_json(conn, user_id, session_id, refresh_token_of(child.text(0, 0)));
            tx.commit();
            send_json(res, 200, session);
            return;
        }
        // Anything else is a replay of a spent token: end the whole session.
        exec(conn,
             "update auth.refresh_tokens set revoked = true, updated_at = now() where session_id = $1 and not revoked",
             {session_id});
        tx.commit();
        std::fprintf(stderr, "auth: spent refresh token presented again; session %s revoked\n", session_id.c_str());
        throw AuthError{400, "refresh_token_already_used", "Invalid Refresh Token: Already Used"};
    }
    exec(conn, "update auth.refresh_tokens set revoked = true, updated_at = now() where id = $1", {token_id});
    std::string next = create_refresh_token(conn, user_id, session_id, token_id);
    exec(conn, "update auth.sessions set refreshed_at = now(), updated_at = now() where id = $1", {session_id});
    json session = session_json(conn, user_id, session_id, next);
    tx.commit();
    send_json(res, 200, session);
}

void AuthService::grant_pkce(const httplib::Request &req, httplib::Response &res)
{
    json body = body_of(req);
    std::string code = text_field(body, "auth_code");
    std::string verifier = text_field(body, "code_verifier");
    if (code.empty() || verifier.empty())
        throw validation("invalid request: both auth code and code verifier should be non-empty");

    auto lease = ctx_.auth_pool->acquire();
    PGconn *conn = lease.get();
    Transaction tx(conn);
    Result f = exec(conn,
                    "select id, user_id, code_challenge, code_challenge_method, authentication_method, "
                    "extract(epoch from now() - auth_code_issued_at)::float8 from auth.flow_state where auth_code_hash "
                    "= $1 for update",
                    {hex(sha256(code))});
    if (f.rows() == 0 || f.null(0, 1))
        throw AuthError{404, "flow_state_not_found", "invalid flow state, no valid flow state found"};
    std::string flow_id = f.text(0, 0), user_id = f.text(0, 1), challenge = f.text(0, 2), method = f.text(0, 3);
    std::string auth_method = f.text(0, 4);
    if (std::stod(f.text(0, 5)) > s_.flow_state_expiry) {
        exec(conn, "delete from auth.flow_state where id = $1", {flow_id});
        tx.commit();
        throw AuthError{422, "flow_state_expired", "invalid flow state, flow state has expired"};
    }
    std::string expected = method == "s256" ? base64url_encode(sha256(verifier)) : verifier;
    if (!constant_time_equal(expected, challenge))
        throw AuthError{400, "bad_code_verifier", "code challenge does not match previously saved code verifier"};
    exec(conn, "delete from auth.flow_state where id = $1", {flow_id});
    json session = issue_session(conn, user_id, auth_method == "recovery" ? "recovery" : "email/signup");
    tx.commit();
    send_json(res, 200, session);
}

std::vector<std::string> token_types_for(const std::string &type)
{
    if (type == "signup") return {"confirmation"};
    if (type == "recovery" || type == "magiclink") return {"recovery"};
    if (type == "email") return {"confirmation", "recovery"};
    return {};
}

bool known_verify_type(const std::string &type)
{
    static const std::set<std::string> types = {"signup",       "invite", "magiclink", "recovery",
                                                "email_change", "email",  "sms",       "phone_change"};
    return types.count(type) > 0;
}

std::string pg_text_array(const std::vector<std::string> &items)
{
    std::string out = "{";
    for (std::size_t i = 0; i < items.size(); ++i)
        out += (i ? "," : "") + items[i]; // only our own fixed words
    return out + "}";
}

// POST /verify
void AuthService::verify_post(const httplib::Request &req, httplib::Response &res)
{
    if (!limiter_.allow("verify:" + client_address(req), s_.verify_per_hour, s_.rate_burst)) throw kRateLimited;
    json body = body_of(req);
    std::string type = text_field(body, "type");
    std::string code = text_field(body, "token");
    std::string token_hash = text_field(body, "token_hash");
    std::string email = normalised_email(text_field(body, "email"));
    if (type.empty()) throw validation("Verify requires a verification type");
    if (!known_verify_type(type)) throw validation("Unsupported verification type");
    if (!code.empty() && !token_hash.empty()) throw validation("Only one of token or token_hash should be provided");
    if (code.empty() && token_hash.empty()) throw validation("Verify requires a token or a token hash");
    auto types = token_types_for(type);

    auto lease = ctx_.auth_pool->acquire();
    PGconn *conn = lease.get();
    Transaction tx(conn);
    std::optional<std::string> user_id, token_type, flow_id;
    if (!token_hash.empty()) {
        Result r = exec(conn,
                        "select id, user_id, token_type, expires_at < now(), flow_state_id from auth.one_time_tokens "
                        "where link_hash = $1 and token_type = any($2::text[]) for update",
                        {hex(sha256(token_hash)), pg_text_array(types)});
        if (r.rows() == 0 || r.boolean(0, 3)) throw kBadOtp;
        exec(conn, "delete from auth.one_time_tokens where id = $1", {r.text(0, 0)});
        user_id = r.text(0, 1);
        token_type = r.text(0, 2);
        flow_id = r.opt(0, 4);
    } else {
        if (email.empty()) throw validation("Only an email address or phone number should be provided on verify");
        if (!valid_email(email)) throw validation("Invalid email format", 422);
        auto user = find_user(conn, "email", email, true);
        if (!user || types.empty()) throw kBadOtp;
        Result r = exec(conn,
                        "select id, token_type, code_hash, expires_at < now(), flow_state_id from auth.one_time_tokens "
                        "where user_id = $1 and token_type = any($2::text[]) for update",
                        {user->id, pg_text_array(types)});
        for (int i = 0; i < r.rows() && !token_type; ++i) {
            if (!r.boolean(i, 3) && constant_time_equal(r.text(i, 2), code_hash(user->id, r.text(i, 1), code))) {
                exec(conn, "delete from auth.one_time_tokens where id = $1", {r.text(i, 0)});
                token_type = r.text(i, 1);
                flow_id = r.opt(i, 4);
            }
        }
        if (!token_type) {
            // A wrong guess counts against every live code of the asked kinds; expired and exhausted ones go.
            exec(conn,
                 "update auth.one_time_tokens set attempts = attempts + 1 where user_id = $1 and token_type = "
                 "any($2::text[])",
                 {user->id, pg_text_array(types)});
            exec(conn,
                 "delete from auth.one_time_tokens where user_id = $1 and token_type = any($2::text[]) "
                 "and (expires_at < now() or attempts >= $3::int)",
                 {user->id, pg_text_array(types), std::to_string(s_.otp_max_attempts)});
            tx.commit();
            throw kBadOtp;
        }
        user_id = user->id;
    }
    if (flow_id) exec(conn, "delete from auth.flow_state where id = $1", {*flow_id});
    auto user = find_user(conn, "id", *user_id, true);
    if (!user) throw kBadOtp;
    if (user->banned) throw AuthError{403, "user_banned", "User is banned"};
    // A recovery code proves the address too.
    confirm_email(conn, *user_id);
    json session = issue_session(conn, *user_id, "otp");
    tx.commit();
    send_json(res, 200, session);
}

// GET /verify: the link in a mail. Redirects to the app with a PKCE code or the session itself.
void AuthService::verify_link(const httplib::Request &req, httplib::Response &res)
{
    std::string type = req.get_param_value("type");
    std::string link_token = req.get_param_value("token");
    std::string redirect = redirect_for(req.get_param_value("redirect_to"));
    auto fail = [&](const std::string &code, const std::string &description) {
        res.status = 303;
        res.set_header("Location", redirect + "#error=access_denied&error_code=" + code
                                       + "&error_description=" + url_encode(description));
    };
    auto types = token_types_for(type);
    if (link_token.empty() || types.empty())
        return fail("validation_failed", "Verify requires a token and a supported type");

    auto lease = ctx_.auth_pool->acquire();
    PGconn *conn = lease.get();
    Transaction tx(conn);
    Result r = exec(conn,
                    "select id, user_id, expires_at < now(), flow_state_id, redirect_to from auth.one_time_tokens "
                    "where link_hash = $1 and token_type = any($2::text[]) for update",
                    {hex(sha256(link_token)), pg_text_array(types)});
    if (r.rows() == 0 || r.boolean(0, 2)) return fail("otp_expired", "Email link is invalid or has expired");
    std::string user_id = r.text(0, 1);
    if (!r.null(0, 4)) redirect = redirect_for(r.text(0, 4)); // the address checked when the mail was sent
    exec(conn, "delete from auth.one_time_tokens where id = $1", {r.text(0, 0)});
    confirm_email(conn, user_id);
    std::string location;
    if (!r.null(0, 3)) {
        std::string code = random_uuid();
        exec(conn,
             "update auth.flow_state set auth_code_hash = $2, auth_code_issued_at = now(), updated_at = now() where id "
             "= $1",
             {r.text(0, 3), hex(sha256(code))});
        location = redirect + (redirect.find('?') == std::string::npos ? "?" : "&") + "code=" + code;
    } else {
        json session = issue_session(conn, user_id, "otp");
        location = redirect + "#access_token=" + session["access_token"].get<std::string>()
                   + "&expires_at=" + std::to_string(session["expires_at"].get<long long>())
                   + "&expires_in=" + std::to_string(session["expires_in"].get<long long>()) + "&refresh_token="
                   + session["refresh_token"].get<std::string>() + "&token_type=bearer&type=" + type;
    }
    tx.commit();
    res.status = 303;
    res.set_header("Location", location);
}

// POST /recover
void AuthService::recover(const httplib::Request &req, httplib::Response &res)
{
    limit_mail_requests(req);
    json body = body_of(req);
    std::string email = normalised_email(text_field(body, "email"));
    if (email.empty()) throw validation("Password recovery requires an email");
    auto pkce = pkce_of(body);
    if (!valid_email(email)) throw validation("Unable to validate email address: invalid format");
    std::string redirect = redirect_of(req);
    auto lease = ctx_.auth_pool->acquire();
    claim_mail_slot(lease.get(), email, "recovery");
    queue_mail(lease.get(), "recovery", email, pkce, redirect); // unknown addresses get the same answer, and no mail
    send_json(res, 200, json::object());
}

// POST /resend
void AuthService::resend(const httplib::Request &req, httplib::Response &res)
{
    limit_mail_requests(req);
    json body = body_of(req);
    std::string type = text_field(body, "type");
    std::string email = normalised_email(text_field(body, "email"));
    if (type != "signup" && type != "email_change" && type != "sms" && type != "phone_change")
        throw validation("Missing one of these types: signup, email_change, sms, phone_change");
    if (type != "signup") {
        send_json(res, 200, json::object()); // nothing of these kinds is ever pending here
        return;
    }
    if (email.empty()) throw validation("Type provided requires an email address");
    auto pkce = pkce_of(body);
    if (!valid_email(email)) throw validation("Unable to validate email address: invalid format");
    std::string redirect = redirect_of(req);
    auto lease = ctx_.auth_pool->acquire();
    claim_mail_slot(lease.get(), email, "confirmation");
    queue_mail(lease.get(), "confirmation", email, pkce, redirect); // sent only to an account still unconfirmed
    send_json(res, 200, json::object());
}

AuthService::Bearer AuthService::authenticate(PGconn *conn, const httplib::Request &req)
{
    auto bearer = bearer_token(req);
    if (!bearer || bearer->empty())
        throw AuthError{401, "no_authorization", "This endpoint requires a valid Bearer token"};
    JwtCheck check = jwt_verify(*bearer, s_.jwt_secret, unix_now());
    if (check.outcome == JwtCheck::Outcome::expired)
        throw AuthError{403, "bad_jwt",
                        "invalid JWT: unable to parse or verify signature, token has invalid claims: token is expired"};
    if (check.outcome != JwtCheck::Outcome::valid)
        throw AuthError{403, "bad_jwt", "invalid JWT: unable to parse or verify signature, signature is invalid"};
    auto sub = check.claims.find("sub");
    if (sub == check.claims.end() || !sub->is_string() || sub->get<std::string>().empty())
        throw AuthError{403, "bad_jwt", "invalid claim: missing sub claim"};
    std::string uid = sub->get<std::string>();
    auto user = valid_uuid(uid) ? find_user(conn, "id", uid) : std::nullopt;
    if (!user) throw AuthError{403, "user_not_found", "User from sub claim in JWT does not exist"};
    std::string session_id = check.claims.value("session_id", "");
    if (!session_id.empty()) {
        bool exists =
            valid_uuid(session_id) && exec(conn, "select 1 from auth.sessions where id = $1", {session_id}).rows() > 0;
        if (!exists) throw AuthError{403, "session_not_found", "Session from session_id claim in JWT does not exist"};
    }
    if (user->banned) throw AuthError{403, "user_banned", "User is banned"};
    return Bearer{*user, check.claims, session_id};
}

// GET /user
void AuthService::get_user(const httplib::Request &req, httplib::Response &res)
{
    auto lease = ctx_.auth_pool->acquire();
    PGconn *conn = lease.get();
    Bearer who = authenticate(conn, req);
    send_json(res, 200, user_json(conn, who.user));
}

// PUT /user
void AuthService::put_user(const httplib::Request &req, httplib::Response &res)
{
    json body = body_of(req);
    std::string password = text_field(body, "password");
    std::string email = normalised_email(text_field(body, "email"));
    const bool changes_password = body.contains("password");
    auto lease = ctx_.auth_pool->acquire();
    PGconn *conn = lease.get();
    Bearer who = authenticate(conn, req);
    if (!email.empty() && email != who.user.email)
        throw validation("Changing the e-mail address is not supported", 422);
    if (!text_field(body, "phone").empty())
        throw AuthError{400, "phone_provider_disabled", "Phone logins are disabled"};
    if (changes_password) {
        if (password.empty()) throw validation("Password update requires a valid password");
        check_password_policy(password, s_.min_password_length);
        // A session long past its sign-in or recovery may be a stolen one: it must show the password it
        // is about to replace, and its guesses count against the account like sign-ins.
        if (who.user.has_password && !signed_in_lately(conn, who.session_id)) {
            std::string current = text_field(body, "current_password");
            if (current.empty())
                throw AuthError{400, "current_password_required",
                                "Current password required when setting new password."};
            claim_password_attempt(conn, who.user.email);
            if (!password_matches(conn, who.user.id, current))
                throw AuthError{400, "current_password_invalid", "Current password is incorrect."};
        }
    }
    Transaction tx(conn);
    if (changes_password) {
        exec(conn, "select 1 from auth.users where id = $1 for update", {who.user.id});
        if (password_matches(conn, who.user.id, password))
            throw AuthError{422, "same_password", "New password should be different from the old password."};
        exec(conn, "update auth.users set encrypted_password = $2, updated_at = now() where id = $1",
             {who.user.id, ctx_.hasher->hash(password)});
        // A password is changed because someone else may know the old one: every other session of the
        // user ends (its refresh tokens with it, and its access tokens no longer pass authenticate), and
        // a recovery code mailed before is void.
        exec(conn, "delete from auth.sessions where user_id = $1 and id is distinct from $2::uuid",
             {who.user.id, who.session_id.empty() ? std::nullopt : std::optional(who.session_id)});
        exec(conn, "delete from auth.one_time_tokens where user_id = $1 and token_type = 'recovery'", {who.user.id});
        clear_password_attempts(conn, who.user.email);
    }
    if (body.contains("data") && body["data"].is_object())
        exec(conn,
             "update auth.users set raw_user_meta_data = raw_user_meta_data || $2::jsonb, updated_at = now() where id "
             "= $1",
             {who.user.id, body["data"].dump()});
    auto user = find_user(conn, "id", who.user.id);
    json out = user_json(conn, *user);
    tx.commit();
    send_json(res, 200, out);
}

// POST /logout?scope=global|local|others
void AuthService::logout(const httplib::Request &req, httplib::Response &res)
{
    std::string scope = req.has_param("scope") ? req.get_param_value("scope") : "global";
    if (scope != "global" && scope != "local" && scope != "others")
        throw validation("Unsupported logout scope \"" + scope + "\"");
    auto lease = ctx_.auth_pool->acquire();
    PGconn *conn = lease.get();
    Bearer who = authenticate(conn, req);
    if (scope == "global" || who.session_id.empty())
        exec(conn, "delete from auth.sessions where user_id = $1", {who.user.id});
    else if (scope == "local")
        exec(conn, "delete from auth.sessions where id = $1", {who.session_id});
    else
        exec(conn, "delete from auth.sessions where user_id = $1 and id <> $2", {who.user.id, who.session_id});
    res.status = 204;
}

// POST /admin/users (service role only): a confirmed user without a mail, for tests and operators.
void AuthService::admin_create_user(const httplib::Request &req, httplib::Response &res)
{
    auto bearer = bearer_token(req);
    JwtCheck check = bearer && !bearer->empty() ? jwt_verify(*bearer, s_.jwt_secret, unix_now()) : JwtCheck{};
    if (check.outcome != JwtCheck::Outcome::valid || check.claims.value("role", "") != "service_role")
        throw AuthError{403, "not_admin", "User not allowed"};
    json body = body_of(req);
    std::string email = normalised_email(text_field(body, "email"));
    std::string password = text_field(body, "password");
    bool confirm = body.value("email_confirm", false);
    json data =
        body.contains("user_metadata") && body["user_metadata"].is_object() ? body["user_metadata"] : json::object();
    if (!valid_email(email)) throw validation("Unable to validate email address: invalid format");
    if (!password.empty()) check_password_policy(password, s_.min_password_length);

    const std::optional<std::string> hash =
        password.empty() ? std::nullopt : std::optional(ctx_.hasher->hash(password));
    auto lease = ctx_.auth_pool->acquire();
    PGconn *conn = lease.get();
    Transaction tx(conn);
    exec(conn, "select pg_advisory_xact_lock(hashtext($1))", {email});
    if (find_user(conn, "email", email))
        throw AuthError{422, "email_exists", "A user with this email address has already been registered"};
    std::string id = random_uuid();
    json identity_data{{"sub", id}, {"email", email}, {"email_verified", confirm}, {"phone_verified", false}};
    json meta = data;
    for (auto &[k, v] : identity_data.items())
        meta[k] = v;
    exec(
        conn,
        "insert into auth.users (id, email, encrypted_password, raw_user_meta_data, email_confirmed_at) values ($1, "
        "$2, $3, $4::jsonb, case when $5::bool then now() end)",
        {id, email, hash, meta.dump(), confirm ? "true" : "false"});
    exec(conn,
         "insert into auth.identities (provider_id, user_id, identity_data, provider) values ($1::text, $1::uuid, "
         "$2::jsonb, 'email')",
         {id, identity_data.dump()});
    auto user = find_user(conn, "id", id);
    json out = user_json(conn, *user);
    tx.commit();
    send_json(res, 200, out);
}

} // namespace

void register_auth(httplib::Server &server, Context &ctx)
{
    static AuthService *service = nullptr;
    service = new AuthService(ctx); // lives as long as the server
    using Req = const httplib::Request &;
    using Res = httplib::Response &;
    auto route = [](auto method) -> httplib::Server::Handler {
        return [method](Req req, Res res) { service->handle(req, res, true, [&] { (service->*method)(req, res); }); };
    };
    const std::size_t limit = ctx.settings.max_body_bytes;
    auto with_body = [limit](httplib::Server::Handler handler) { return bounded(limit, std::move(handler)); };
    server.Post("/auth/v1/signup", with_body(route(&AuthService::signup)));
    server.Post("/auth/v1/token", with_body(route(&AuthService::token)));
    server.Post("/auth/v1/verify", with_body(route(&AuthService::verify_post)));
    // Mail links are opened in a browser, which has no API key.
    server.Get("/auth/v1/verify",
               [](Req req, Res res) { service->handle(req, res, false, [&] { service->verify_link(req, res); }); });
    server.Post("/auth/v1/recover", with_body(route(&AuthService::recover)));
    server.Post("/auth/v1/resend", with_body(route(&AuthService::resend)));
    server.Get("/auth/v1/user", route(&AuthService::get_user));
    server.Put("/auth/v1/user", with_body(route(&AuthService::put_user)));
    server.Post("/auth/v1/logout", with_body(route(&AuthService::logout)));
    server.Post("/auth/v1/admin/users", with_body(route(&AuthService::admin_create_user)));
    server.Get("/auth/v1/health", [](Req, Res res) {
        send_json(res, 200,
                  json{{"version", "tallyra-local"},
                       {"name", "GoTrue"},
                       {"description", "The local stand-in of the hosted auth service"}});
    });
    server.Get("/auth/v1/settings", [&ctx](Req req, Res res) {
        if (!check_api_key(ctx, req, res)) return;
        send_json(res, 200,
                  json{{"external", json{{"email", true}, {"phone", false}}},
                       {"disable_signup", false},
                       {"mailer_autoconfirm", ctx.settings.autoconfirm},
                       {"phone_autoconfirm", false},
                       {"sms_provider", ""},
                       {"saml_enabled", false}});
    });
    auto unknown = [](Req req, Res res) {
        send_auth_error(req, res, AuthError{404, "not_found", "Not Found: " + req.path});
    };
    server.Get(R"(/auth/v1/.*)", unknown);
    server.Post(R"(/auth/v1/.*)", with_body(unknown));
    server.Put(R"(/auth/v1/.*)", with_body(unknown));
    server.Delete(R"(/auth/v1/.*)", with_body(unknown));
}

} // namespace tallyra
