#include "http_util.h"

#include <chrono>

namespace tallyra {

void send_json(httplib::Response &res, int status, const std::string &body)
{
    res.status = status;
    res.set_content(body, kJsonType);
}

void send_json(httplib::Response &res, int status, const json &body)
{
    // Error texts may quote request bytes that are not UTF-8: replaced, never a failure.
    send_json(res, status, body.dump(-1, ' ', false, json::error_handler_t::replace));
}

bool is_json_content_type(const httplib::Request &req)
{
    if (!req.has_header("Content-Type")) return true;
    std::string type = req.get_header_value("Content-Type");
    type = type.substr(0, type.find(';'));
    while (!type.empty() && type.back() == ' ')
        type.pop_back();
    for (auto &c : type)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return type == "application/json" || type.empty();
}

std::string client_address(const httplib::Request &req)
{
    if (!req.remote_addr.empty()) // a TCP peer; Unix-socket peers have no address
        return req.remote_addr;
    std::string address = req.get_header_value("X-Real-IP");
    if (address.empty()) {
        std::string forwarded = req.get_header_value("X-Forwarded-For");
        address = forwarded.substr(forwarded.rfind(',') + 1);
        address.erase(0, address.find_first_not_of(' '));
    }
    return address.empty() ? "unix" : address;
}

bool valid_utf8(std::string_view text)
{
    try {
        json(std::string(text)).dump(); // the JSON writer checks the encoding strictly
        return true;
    } catch (const json::type_error &) {
        return false;
    }
}

std::optional<JwtCheck> check_api_key(const Context &ctx, const httplib::Request &req, httplib::Response &res)
{
    std::string key = req.get_header_value("apikey");
    if (key.empty()) key = req.get_param_value("apikey");
    if (key.empty()) {
        send_json(res, 401,
                  json{{"message", "No API key found in request"},
                       {"hint", "No `apikey` request header or url param was found."}});
        return std::nullopt;
    }
    JwtCheck check = jwt_verify(key, ctx.settings.jwt_secret, unix_now());
    std::string role = check.outcome == JwtCheck::Outcome::valid ? check.claims.value("role", "") : "";
    if (role != "anon" && role != "service_role") {
        send_json(res, 401,
                  json{{"message", "Invalid API key"},
                       {"hint", "Double check your Supabase `anon` or `service_role` API key."}});
        return std::nullopt;
    }
    return check;
}

std::optional<std::string> bearer_token(const httplib::Request &req)
{
    if (!req.has_header("Authorization")) return std::string();
    std::string value = req.get_header_value("Authorization");
    if (value.size() < 7) return std::nullopt;
    std::string scheme = value.substr(0, 7);
    for (auto &c : scheme)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (scheme != "bearer ") return std::nullopt;
    std::string token = value.substr(7);
    while (!token.empty() && token.front() == ' ')
        token.erase(token.begin());
    while (!token.empty() && token.back() == ' ')
        token.pop_back();
    return token;
}

bool RateLimiter::allow(const std::string &key, double per_hour, double burst)
{
    double now = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    std::lock_guard lock(mutex_);
    // Many distinct addresses must not grow the table without end: buckets idle for an hour are full
    // again anyway and can go.
    if (buckets_.size() > 10000)
        std::erase_if(buckets_, [now](const auto &entry) { return now - entry.second.last > 3600; });
    auto [it, fresh] = buckets_.try_emplace(key, Bucket{burst, now});
    Bucket &b = it->second;
    if (!fresh) {
        b.tokens = std::min(burst, b.tokens + (now - b.last) * per_hour / 3600.0);
        b.last = now;
    }
    if (b.tokens < 1.0) return false;
    b.tokens -= 1.0;
    return true;
}

std::string html_escape(const std::string &text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string url_encode(const std::string &text)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    return out;
}

} // namespace tallyra
