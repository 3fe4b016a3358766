#include "mailbox.h"

#include "http_util.h"

namespace tallyra {

namespace {

// Anyone who reads the codes can take over any account: the caller must know the mailbox's secret
// address or hold the service-role key.
bool may_read(const Context &ctx, const httplib::Request &req)
{
    const std::string &secret = ctx.settings.mailbox_secret;
    if (req.matches.size() > 1 && req.matches[1].matched)
        return !secret.empty() && constant_time_equal(req.matches[1].str(), secret);
    std::string key = req.get_header_value("apikey");
    if (auto bearer = bearer_token(req); bearer && !bearer->empty()) key = *bearer;
    JwtCheck check = jwt_verify(key, ctx.settings.jwt_secret, unix_now());
    auto role = check.claims.find("role");
    return check.outcome == JwtCheck::Outcome::valid && role != check.claims.end() && *role == "service_role";
}

bool refused(const Context &ctx, const httplib::Request &req, httplib::Response &res)
{
    if (may_read(ctx, req)) return false;
    send_json(res, 401,
              json{{"message", "The mailbox is private: open the address server/stack printed, or send the "
                               "service-role key"}});
    return true;
}

} // namespace

void register_mailbox(httplib::Server &server, const Context &ctx)
{
    const Mailbox &mailbox = *ctx.mailbox;
    // The secret is one path segment of base64url characters; without it, the service-role key.
    server.Get(R"(/mailbox(?:/([A-Za-z0-9_-]+))?\.json)",
               [&ctx, &mailbox](const httplib::Request &req, httplib::Response &res) {
                   if (refused(ctx, req, res)) return;
                   json out = json::array();
                   for (const Mail &m : mailbox.list(req.get_param_value("to")))
                       out.push_back(json{{"file", m.file},
                                          {"to", m.to},
                                          {"kind", m.kind},
                                          {"code", m.code},
                                          {"link", m.link},
                                          {"subject", m.subject},
                                          {"date", m.date}});
                   send_json(res, 200, out);
               });
    server.Get(R"(/mailbox(?:/([A-Za-z0-9_-]+))?)", [&ctx, &mailbox](const httplib::Request &req,
                                                                     httplib::Response &res) {
        if (refused(ctx, req, res)) return;
        std::string filter = req.get_param_value("to");
        std::ostringstream html;
        html << "<!doctype html><html><head><meta charset=\"utf-8\"><title>Tallyra mailbox</title>"
                "<meta http-equiv=\"refresh\" content=\"10\">"
                "<style>body{font-family:sans-serif;margin:2em;background:#111;color:#eee}"
                "table{border-collapse:collapse}td,th{padding:.4em .8em;border-bottom:1px solid #333;text-align:left}"
                ".code{font-size:1.4em;font-weight:bold;color:#7fdc7f;letter-spacing:.1em}a{color:#8cf}</style></"
                "head><body>"
                "<h1>Mailbox of the local stack</h1><p>Every e-mail the local auth service sends lands here "
                "(newest first). Type the code into the app.</p>"
                "<form><input name=\"to\" placeholder=\"filter by address\" value=\""
             << html_escape(filter)
             << "\"> <button>Filter</button></form><table><tr><th>Sent</th><th>To</th>"
                "<th>Kind</th><th>Code</th><th>Link</th></tr>";
        for (const Mail &m : mailbox.list(filter)) {
            html << "<tr><td>" << html_escape(m.date) << "</td><td>" << html_escape(m.to) << "</td><td>"
                 << html_escape(m.kind) << "</td><td class=\"code\">" << html_escape(m.code) << "</td><td><a href=\""
                 << html_escape(m.link) << "\">open link</a></td></tr>";
        }
        html << "</table></body></html>";
        res.set_content(html.str(), "text/html; charset=utf-8");
    });
}

} // namespace tallyra
