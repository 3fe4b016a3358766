#include "framing.h"

#include "http_util.h"

namespace tallyra {

namespace {

std::string lower(std::string text)
{
    for (auto &c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

void send_too_large(httplib::Response &res, std::size_t limit)
{
    send_json(res, 413, json{{"message", "Request body too large: the limit is " + std::to_string(limit) + " bytes"}});
}

} // namespace

void refuse_ambiguous_framing(httplib::Server &server)
{
    server.set_pre_routing_handler([](const httplib::Request &req, httplib::Response &res) {
        const std::size_t lengths = req.get_header_value_count("Content-Length");
        const std::size_t codings = req.get_header_value_count("Transfer-Encoding");
        const bool ambiguous = lengths > 1 || codings > 1 || (lengths > 0 && codings > 0)
                               || (codings == 1 && lower(req.get_header_value("Transfer-Encoding")) != "chunked");
        if (!ambiguous) return httplib::Server::HandlerResponse::Unhandled;
        // What follows on this connection cannot be told apart from the body: ask the client to close.
        res.set_header("Connection", "close");
        send_json(res, 400, json{{"message", "Bad request: the body's length is given more than one way"}});
        return httplib::Server::HandlerResponse::Handled;
    });
}

httplib::Server::HandlerWithContentReader bounded(std::size_t limit, httplib::Server::Handler handler)
{
    return [limit, handler = std::move(handler)](const httplib::Request &req, httplib::Response &res,
                                                 const httplib::ContentReader &reader) {
        httplib::Request whole = req;
        bool over = false;
        // Past the limit the rest is still read, and dropped, so the connection stays in step with the
        // client; the library itself skips an oversized Content-Length body the same way.
        const bool read = reader([&](const char *data, std::size_t length) {
            if (!over && whole.body.size() + length <= limit)
                whole.body.append(data, length);
            else
                over = true;
            return true;
        });
        if (over || res.status == 413) {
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

void answer_unrouted_bodies(httplib::Server &server, std::size_t limit)
{
    auto unrouted = bounded(limit, [](const httplib::Request &req, httplib::Response &res) {
        send_json(res, 404, json{{"message", "no Route matched with those values"}, {"path", req.path}});
    });
    server.Post(".*", unrouted);
    server.Put(".*", unrouted);
    server.Patch(".*", unrouted);
    server.Delete(".*", unrouted);
}

} // namespace tallyra
