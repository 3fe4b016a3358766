#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallyra {

// Where a mail link may send the browser, with the user's tokens attached. Addresses are parsed, not
// matched as text, and compared by scheme, host and port exactly, so that user-info
// ("http://127.0.0.1:1@evil.example/"), backslashes, percent-encoding in the host part and
// characters outside printable ASCII never pass for an allowed host.

struct Origin {
    std::string scheme;      // lower case
    std::string host;        // lower case; "*" in an allow-list entry: any
    std::optional<int> port; // the scheme's default when absent (http 80, https 443); none for others
    bool any_port = false;   // an allow-list entry's ":*"
};

// scheme://host[:port] followed by nothing or by a path, query or fragment; nullopt for anything else.
std::optional<Origin> parse_redirect(std::string_view url);

// An allow-list entry: scheme://host[:port], host or port "*" for any; nullopt when malformed.
std::optional<Origin> parse_allow_entry(std::string_view entry);

class RedirectAllowList {
public:
    explicit RedirectAllowList(const std::vector<std::string> &entries); // entries already checked
    bool allows(std::string_view url) const;

private:
    std::vector<Origin> entries_;
};

} // namespace tallyra
