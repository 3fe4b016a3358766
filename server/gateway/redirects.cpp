#include "redirects.h"

#include <algorithm>
#include <cctype>

namespace tallyra {

namespace {

std::string lower(std::string_view text)
{
    std::string out(text);
    for (auto &c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool all_of(std::string_view text, bool (*allowed)(char))
{
    return !text.empty() && std::all_of(text.begin(), text.end(), allowed);
}

bool scheme_char(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '.' || c == '-';
}
bool name_char(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-';
}
bool ipv6_char(char c)
{
    return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.';
}
bool digit(char c)
{
    return std::isdigit(static_cast<unsigned char>(c));
}

// The origin of "scheme://authority[rest]"; `wildcards` lets host and port be "*" (allow-list entries).
std::optional<Origin> parse(std::string_view url, bool wildcards)
{
    if (!std::all_of(url.begin(), url.end(), [](char c) { return c > ' ' && c < 0x7f && c != '\\'; }))
        return std::nullopt;
    auto separator = url.find("://");
    if (separator == std::string_view::npos || separator == 0 || !std::isalpha(static_cast<unsigned char>(url[0]))
        || !all_of(url.substr(0, separator), scheme_char))
        return std::nullopt;
    Origin origin;
    origin.scheme = lower(url.substr(0, separator));
    std::string_view rest = url.substr(separator + 3);
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));

    std::string_view host = authority, port;
    if (!authority.empty() && authority.front() == '[') {
        auto close = authority.find(']');
        if (close == std::string_view::npos || !all_of(authority.substr(1, close - 1), ipv6_char)) return std::nullopt;
        host = authority.substr(0, close + 1);
        std::string_view after = authority.substr(close + 1);
        if (!after.empty() && after.front() != ':') return std::nullopt;
        if (!after.empty()) port = after.substr(1);
        if (after == ":") return std::nullopt;
    } else {
        auto colon = authority.find(':');
        if (colon != std::string_view::npos) {
            host = authority.substr(0, colon);
            port = authority.substr(colon + 1);
            if (port.empty()) return std::nullopt;
        }
        if (!(wildcards && host == "*") && !all_of(host, name_char))
            return std::nullopt; // '@' (user-info), '%' and every other trick end here
    }
    origin.host = lower(host);
    if (wildcards && port == "*") {
        origin.any_port = true;
    } else if (!port.empty()) {
        if (port.size() > 5 || !all_of(port, digit) || std::stoi(std::string(port)) < 1
            || std::stoi(std::string(port)) > 65535)
            return std::nullopt;
        origin.port = std::stoi(std::string(port));
    } else if (origin.scheme == "http") {
        origin.port = 80;
    } else if (origin.scheme == "https") {
        origin.port = 443;
    }
    return origin;
}

} // namespace

std::optional<Origin> parse_redirect(std::string_view url)
{
    return parse(url, false);
}

std::optional<Origin> parse_allow_entry(std::string_view entry)
{
    auto origin = parse(entry, true);
    // An entry names an origin only: a path would suggest a check that is not made.
    if (origin && entry.substr(entry.find("://") + 3).find_first_of("/?#") != std::string_view::npos)
        return std::nullopt;
    return origin;
}

RedirectAllowList::RedirectAllowList(const std::vector<std::string> &entries)
{
    for (const auto &entry : entries)
        if (auto origin = parse_allow_entry(entry)) entries_.push_back(*origin);
}

bool RedirectAllowList::allows(std::string_view url) const
{
    auto wanted = parse_redirect(url);
    if (!wanted) return false;
    return std::any_of(entries_.begin(), entries_.end(), [&](const Origin &allowed) {
        return allowed.scheme == wanted->scheme && (allowed.host == "*" || allowed.host == wanted->host)
               && (allowed.any_port || allowed.port == wanted->port);
    });
}

} // namespace tallyra
