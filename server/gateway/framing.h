#pragma once

#include <cstddef>

#include <httplib.h>

namespace tallyra {

// How request bodies may be framed, and how much of one is read.
//
// The HTTP library caps only bodies announced by Content-Length; a chunked body would be read whole.
// So every route that takes a body reads it through `bounded`, which keeps at most `limit` bytes and
// answers 413 past that, and `answer_unrouted_bodies` does the same for paths no route takes.

// Refuses requests whose length could be read two ways (two Content-Length headers, Content-Length
// together with Transfer-Encoding, a transfer coding other than chunked) before any body is read.
void refuse_ambiguous_framing(httplib::Server &server);

// A route handler that sees the request with its body, read up to `limit` bytes.
httplib::Server::HandlerWithContentReader bounded(std::size_t limit, httplib::Server::Handler handler);

// The last routes: any request with a body that no route took is read within `limit` and gets 404.
// Register after every other route (the library tries routes that read bodies first, in order).
void answer_unrouted_bodies(httplib::Server &server, std::size_t limit);

} // namespace tallyra
