#pragma once

#include <httplib.h>

#include "http_util.h"

namespace tallyra {

class RateLimiter;

// POST /functions/v1/update_source
void register_functions(httplib::Server &server, Context &ctx);
// GET /storage/v1/object/public/{bucket}/{path}
void register_storage(httplib::Server &server, Context &ctx);
// POST /mp/collect and /debug/mp/collect (measurement protocol)
void register_collector(httplib::Server &server, Context &ctx);
// /auth/v1/*
void register_auth(httplib::Server &server, Context &ctx);

} // namespace tallyra
