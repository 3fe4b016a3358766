#include "framing.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <string_view>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "http_util.h"

namespace tallyra {

namespace {

using Clock = std::chrono::steady_clock;

// Request line and headers together; nginx sends at most four header lines of 16 KiB.
constexpr std::size_t kMaxHead = 64 * 1024;
constexpr std::size_t kMaxChunkLine = 1024;

std::string lower(std::string_view text)
{
    std::string out(text);
    for (auto &c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

bool is_token(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) {
        return std::isalnum(c) || std::strchr("!#$%&'*+-.^_`|~", c) != nullptr;
    });
}

Clock::duration seconds_and_micros(time_t sec, time_t usec)
{
    return std::chrono::seconds(sec) + std::chrono::microseconds(usec);
}

// Whether `sock` became ready for `events` before `deadline` (an error or hang-up counts as ready: the
// read or write that follows tells).
bool wait_for(socket_t sock, short events, Clock::time_point deadline)
{
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        pollfd watched{sock, events, 0};
        const int n = ::poll(&watched, 1, static_cast<int>(std::min<long long>(left, INT_MAX)));
        if (n > 0) return true;
        if (n < 0 && errno != EINTR) return false;
    }
}

void address_of(socket_t sock, bool peer, std::string &ip, int &port)
{
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    const int got = peer ? ::getpeername(sock, reinterpret_cast<sockaddr *>(&address), &length)
                         : ::getsockname(sock, reinterpret_cast<sockaddr *>(&address), &length);
    if (got != 0) return;
    char text[INET6_ADDRSTRLEN] = "";
    if (address.ss_family == AF_INET) {
        const auto *in = reinterpret_cast<const sockaddr_in *>(&address);
        ::inet_ntop(AF_INET, &in->sin_addr, text, sizeof text);
        port = ntohs(in->sin_port);
        ip = text;
    } else if (address.ss_family == AF_INET6) {
        const auto *in = reinterpret_cast<const sockaddr_in6 *>(&address);
        ::inet_ntop(AF_INET6, &in->sin6_addr, text, sizeof text);
        port = ntohs(in->sin6_port);
        ip = text;
    }
    // A Unix-socket peer has no address, and is left without one (see client_address).
}

const char *reason(int status)
{
    switch (status) {
    case 413: return "Payload Too Large";
    case 415: return "Unsupported Media Type";
    case 431: return "Request Header Fields Too Large";
    default: return "Bad Request";
    }
}

// The connection: bytes read off it and not yet taken by a request.
class Wire {
public:
    Wire(socket_t sock, Clock::duration read_timeout, Clock::duration write_timeout)
        : m_sock(sock), m_read_timeout(read_timeout), m_write_timeout(write_timeout)
    {
    }

    socket_t socket() const { return m_sock; }
    Clock::duration read_timeout() const { return m_read_timeout; }
    Clock::duration write_timeout() const { return m_write_timeout; }
    const std::string &pending() const { return m_pending; }

    // Whether a next request begins within `idle`.
    bool awaits_request(Clock::duration idle)
    {
        return !m_pending.empty() || (wait_for(m_sock, POLLIN, Clock::now() + idle) && read_more(Clock::now()));
    }

    // Reads what has arrived, waiting for something until `deadline`; false at the end of the
    // connection, on an error or when nothing came in time.
    bool read_more(Clock::time_point deadline)
    {
        char buffer[16384];
        for (;;) {
            const ssize_t n = ::recv(m_sock, buffer, sizeof buffer, MSG_DONTWAIT);
            if (n > 0) {
                m_pending.append(buffer, static_cast<std::size_t>(n));
                return true;
            }
            if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) return false;
            if (errno != EINTR && !wait_for(m_sock, POLLIN, deadline)) return false;
        }
    }

    // Makes at least `count` bytes pending.
    bool fill(std::size_t count, Clock::time_point deadline)
    {
        while (m_pending.size() < count)
            if (!read_more(deadline)) return false;
        return true;
    }

    // The position of the next CRLF at or after `from`, reading on while none has come and fewer than
    // `longest` bytes follow `from`; npos if none comes.
    std::size_t line_end(std::size_t from, std::size_t longest, Clock::time_point deadline)
    {
        for (;;) {
            const std::size_t end = m_pending.find("\r\n", from);
            if (end != std::string::npos && end - from <= longest) return end;
            if (m_pending.size() - from > longest || !read_more(deadline)) return std::string::npos;
        }
    }

    void take(std::size_t count) { m_pending.erase(0, count); }

    bool send(const char *data, std::size_t size)
    {
        while (size > 0) {
            if (!wait_for(m_sock, POLLOUT, Clock::now() + m_write_timeout)) return false;
            const ssize_t n = ::send(m_sock, data, size, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n < 0) {
                if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
                return false;
            }
            data += n;
            size -= static_cast<std::size_t>(n);
        }
        return true;
    }

    // Answers a request that broke the framing rules and ends the connection. What the client still
    // sends is read for a while and dropped, so that closing does not reset the connection before the
    // client has read the answer.
    void refuse(int status, const std::string &message)
    {
        const std::string body = json{{"message", message}}.dump();
        const std::string answer = "HTTP/1.1 " + std::to_string(status) + " " + reason(status) + "\r\nContent-Type: " + kJsonType + "\r\nContent-Length: "
                                   + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
        if (!send(answer.data(), answer.size())) return;
        ::shutdown(m_sock, SHUT_WR);
        const auto until = Clock::now() + m_read_timeout;
        m_pending.clear();
        while (read_more(until))
            m_pending.clear();
    }

private:
    const socket_t m_sock;
    const Clock::duration m_read_timeout;
    const Clock::duration m_write_timeout;
    std::string m_pending;
};

// One request as the library reads it: nothing before or after it; answers go straight to the
// connection. Notes whether the answer asks to close the connection.
class OneRequest final : public httplib::Stream {
public:
    OneRequest(Wire &wire, const std::string &request) : m_wire(wire), m_request(request) {}

    bool is_readable() const override { return m_read < m_request.size(); }
    bool is_writable() const override
    {
        return wait_for(m_wire.socket(), POLLOUT, Clock::now() + m_wire.write_timeout());
    }
    ssize_t read(char *ptr, std::size_t size) override
    {
        const std::size_t n = std::min(size, m_request.size() - m_read);
        std::memcpy(ptr, m_request.data() + m_read, n);
        m_read += n;
        return static_cast<ssize_t>(n);
    }
    ssize_t write(const char *ptr, std::size_t size) override
    {
        if (!m_head_done) {
            m_head.append(ptr, std::min(size, kMaxHead));
            if (const std::size_t end = m_head.find("\r\n\r\n"); end != std::string::npos) {
                m_head_done = true;
                m_closes = lower(m_head.substr(0, end + 2)).find("\r\nconnection: close\r\n") != std::string::npos;
            } else if (m_head.size() > kMaxHead) {
                m_head_done = true;
            }
        }
        return m_wire.send(ptr, size) ? static_cast<ssize_t>(size) : -1;
    }
    void get_remote_ip_and_port(std::string &ip, int &port) const override
    {
        address_of(m_wire.socket(), true, ip, port);
    }
    void get_local_ip_and_port(std::string &ip, int &port) const override
    {
        address_of(m_wire.socket(), false, ip, port);
    }
    socket_t socket() const override { return m_wire.socket(); }

    bool answer_closes() const { return m_closes; }

private:
    Wire &m_wire;
    const std::string &m_request;
    std::size_t m_read = 0;
    std::string m_head;
    bool m_head_done = false;
    bool m_closes = false;
};

// The outcome of reading one request off the wire.
struct Framed {
    enum class Outcome { request, refused, gone } outcome = Outcome::gone;
    std::string request; // for the library: head, one Content-Length, body
};

Framed refused(Wire &wire, int status, const std::string &message)
{
    wire.refuse(status, message);
    return {Framed::Outcome::refused, {}};
}

bool takes_body(std::string_view method)
{
    return method == "POST" || method == "PUT" || method == "PATCH" || method == "DELETE";
}

Framed read_request(Wire &wire, std::size_t max_body)
{
    const auto deadline = Clock::now() + wire.read_timeout();
    // Empty lines before a request are allowed (RFC 9112, 2.2).
    while (wire.pending().starts_with("\r\n"))
        wire.take(2);
    std::size_t head_end;
    while ((head_end = wire.pending().find("\r\n\r\n")) == std::string::npos) {
        if (wire.pending().size() > kMaxHead) return refused(wire, 431, "Request header fields too large");
        if (!wire.read_more(deadline)) return {};
        while (wire.pending().starts_with("\r\n"))
            wire.take(2);
    }
    if (head_end > kMaxHead) return refused(wire, 431, "Request header fields too large");

    // Lines end with CRLF only, and a header line is `name: value`: anything the library might read
    // another way than this is refused.
    const std::string_view head(wire.pending().data(), head_end);
    std::vector<std::string_view> lines;
    for (std::size_t at = 0;;) {
        const std::size_t end = std::min(head.find("\r\n", at), head.size());
        lines.push_back(head.substr(at, end - at));
        if (end == head.size()) break;
        at = end + 2;
    }
    // Copied: reading the body may move the pending bytes the views point into.
    const std::string method(lines[0].substr(0, lines[0].find(' ')));
    std::string kept(lines[0]);
    kept += "\r\n";
    std::vector<std::string_view> lengths, codings, encodings;
    bool continue_expected = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        if (line.find_first_of("\r\n") != std::string_view::npos)
            return refused(wire, 400, "Bad request: a line of the head does not end with CRLF");
        if (i == 0) continue;
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos || !is_token(line.substr(0, colon)))
            return refused(wire, 400, "Bad request: a header line is malformed");
        const std::string name = lower(line.substr(0, colon));
        const std::string_view value = trimmed(line.substr(colon + 1));
        if (name == "content-length")
            lengths.push_back(value);
        else if (name == "transfer-encoding")
            codings.push_back(value);
        else if (name == "content-encoding")
            encodings.push_back(value);
        else if (name == "expect")
            continue_expected = lower(value) == "100-continue";
        else if (name != "range" && name != "if-range")
            (kept += line) += "\r\n";
    }

    if (lengths.size() > 1 || codings.size() > 1 || (!lengths.empty() && !codings.empty())
        || (!codings.empty() && lower(codings[0]) != "chunked"))
        return refused(wire, 400, "Bad request: the body's length is given more than one way");
    std::size_t length = 0;
    if (!lengths.empty()) {
        const std::string_view digits = lengths[0];
        if (digits.empty() || digits.size() > 18
            || !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); }))
            return refused(wire, 400, "Bad request: Content-Length is not a number");
        length = std::stoull(std::string(digits));
    }
    const bool chunked = !codings.empty();
    const bool has_body = chunked || length > 0;
    if (has_body && !takes_body(method))
        return refused(wire, 400, "Bad request: a " + std::string(method) + " request takes no body");
    if (has_body && std::any_of(encodings.begin(), encodings.end(),
                                [](std::string_view coding) { return lower(coding) != "identity"; }))
        return refused(wire, 415, "Request bodies are taken as they are: Content-Encoding is not supported");
    const std::string too_large = "Request body too large: the limit is " + std::to_string(max_body) + " bytes";
    if (length > max_body) return refused(wire, 413, too_large);
    if (has_body && continue_expected) {
        constexpr std::string_view go_on = "HTTP/1.1 100 Continue\r\n\r\n";
        if (!wire.send(go_on.data(), go_on.size())) return {};
    }

    std::size_t at = head_end + 4;
    std::string body;
    if (chunked) {
        for (;;) {
            const std::size_t end = wire.line_end(at, kMaxChunkLine, deadline);
            if (end == std::string::npos) return {};
            std::string_view size_text(wire.pending().data() + at, end - at);
            size_text = trimmed(size_text.substr(0, size_text.find(';')));
            if (size_text.empty() || size_text.size() > 8
                || !std::all_of(size_text.begin(), size_text.end(), [](unsigned char c) { return std::isxdigit(c); }))
                return refused(wire, 400, "Bad request: a chunk's size is malformed");
            const std::size_t size = std::stoul(std::string(size_text), nullptr, 16);
            at = end + 2;
            if (size == 0) break;
            if (body.size() + size > max_body) return refused(wire, 413, too_large);
            if (!wire.fill(at + size + 2, deadline)) return {};
            if (wire.pending().compare(at + size, 2, "\r\n") != 0)
                return refused(wire, 400, "Bad request: a chunk does not end where its size says");
            body.append(wire.pending(), at, size);
            at += size + 2;
        }
        // Trailer fields are read and dropped.
        for (;;) {
            const std::size_t end = wire.line_end(at, kMaxHead, deadline);
            if (end == std::string::npos) return {};
            const bool last = end == at;
            at = end + 2;
            if (last) break;
        }
    } else if (length > 0) {
        if (!wire.fill(at + length, deadline)) return {};
        body.assign(wire.pending(), at, length);
        at += length;
    }

    Framed framed{Framed::Outcome::request, std::move(kept)};
    // A request of a method that takes a body always states its length, so the library never waits
    // for one that is not coming.
    if (takes_body(method)) framed.request += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    framed.request += "\r\n";
    framed.request += body;
    wire.take(at);
    return framed;
}

void send_too_large(httplib::Response &res, std::size_t limit)
{
    send_json(res, 413, json{{"message", "Request body too large: the limit is " + std::to_string(limit) + " bytes"}});
}

} // namespace

Server::Server(std::size_t max_body_bytes) : m_max_body_bytes(max_body_bytes)
{
    set_payload_max_length(max_body_bytes);
}

bool Server::process_and_close_socket(socket_t sock)
{
    Wire wire(sock, seconds_and_micros(read_timeout_sec_, read_timeout_usec_),
              seconds_and_micros(write_timeout_sec_, write_timeout_usec_));
    bool answered = true;
    for (std::size_t left = keep_alive_max_count_;
         left > 0 && svr_sock_ != INVALID_SOCKET && wire.awaits_request(std::chrono::seconds(keep_alive_timeout_sec_));
         --left) {
        const Framed framed = read_request(wire, m_max_body_bytes);
        if (framed.outcome != Framed::Outcome::request) break;
        OneRequest stream(wire, framed.request);
        bool closed = false;
        answered = process_request(stream, left == 1, closed, {});
        if (!answered || closed || stream.answer_closes()) break;
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return answered;
}

httplib::Server::HandlerWithContentReader bounded(std::size_t limit, httplib::Server::Handler handler)
{
    return [limit, handler = std::move(handler)](const httplib::Request &req, httplib::Response &res,
                                                 const httplib::ContentReader &reader) {
        httplib::Request whole = req;
        bool over = false;
        const bool read = reader([&](const char *data, std::size_t length) {
            if (!over && whole.body.size() + length <= limit)
                whole.body.append(data, length);
            else
                over = true;
            return true;
        });
        if (over) {
            send_too_large(res, limit);
            return;
        }
        if (!read) {
            send_json(res, 400, json{{"message", "Bad request: the body could not be read"}});
            return;
        }
        handler(whole, res);
    };
}

} // namespace tallyra
