#pragma once

#include <cstddef>

#include <httplib.h>

namespace tallyra {

// The gateway's HTTP server: the library's routing and handlers, with every request read off the
// connection here.
//
// Left to itself the library frames requests unsafely: it reads a body only for POST, PUT, PATCH and
// DELETE (the body of any other method would be read as the next request on the connection), waits for
// the connection to end when one of those comes without a length, inflates compressed bodies before any
// handler has looked at the request, and drops whatever it read past one request, so pipelined requests
// are lost. So each request is read here whole, under one set of rules, and the library is handed exactly
// that request: its body length given once, nothing behind it. What follows a request on the connection
// stays here for the next one.
//
// The rules: a body is announced by one Content-Length or by Transfer-Encoding: chunked alone, and only
// on a method that takes one; no request body is inflated (Content-Encoding other than identity: 415);
// a body over `max_body_bytes` gets 413; a request without a length has no body and is answered at
// once. A request that breaks a rule is answered and the connection closed: what follows it cannot be
// told apart from its body. Range is not handed on: the gateway sends whole answers only.
class Server : public httplib::Server {
public:
    explicit Server(std::size_t max_body_bytes);

private:
    bool process_and_close_socket(socket_t sock) override;

    const std::size_t m_max_body_bytes;
};

// A route handler that sees the request with its body, refused with 413 past `limit` bytes (for routes
// that take less than the server-wide limit).
httplib::Server::HandlerWithContentReader bounded(std::size_t limit, httplib::Server::Handler handler);

} // namespace tallyra
