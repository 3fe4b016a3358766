#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace tallyra {

// The local stack's outbox: every mail the auth service sends is written to a folder, one file per
// mail (RFC 822 text with X-Tallyra-Kind / -Code / -Link headers), and listed over HTTP.
struct Mail {
    std::string file;
    std::string to;
    std::string kind; // signup | recovery
    std::string code;
    std::string link;
    std::string subject;
    std::string date;
    std::string body;
};

class Mailbox {
public:
    explicit Mailbox(std::string dir);
    // Throws std::runtime_error when the file cannot be written.
    void send(const Mail &mail);
    std::vector<Mail> list(const std::string &to_filter) const;

private:
    std::string dir_;
    std::mutex mutex_;
    unsigned long sequence_ = 0;
};

} // namespace tallyra
