#pragma once

#include <httplib.h>

#include "outbox.h"

namespace tallyra {

struct Context;

// GET /mailbox/<secret> (page) and /mailbox/<secret>.json: the capability address minted with the stack;
// GET /mailbox and /mailbox.json with the service-role key. Nobody else reads the codes.
void register_mailbox(httplib::Server &server, const Context &ctx);

} // namespace tallyra
