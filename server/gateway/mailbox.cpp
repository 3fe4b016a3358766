#include "mailbox.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "http_util.h"

namespace fs = std::filesystem;

namespace tallyra {

Mailbox::Mailbox(std::string dir) : dir_(std::move(dir))
{
    if (!dir_.empty()) fs::create_directories(dir_);
}

void Mailbox::send(const Mail &mail)
{
    if (dir_.empty()) throw std::runtime_error("no mailbox folder configured");
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count() % 1000000;
    std::tm utc{};
    gmtime_r(&t, &utc);
    char stamp[32], date[64];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%S", &utc);
    std::strftime(date, sizeof date, "%a, %d %b %Y %H:%M:%S +0000", &utc);

    std::string name;
    {
        std::lock_guard lock(mutex_);
        char buffer[96];
        std::snprintf(buffer, sizeof buffer, "%s.%06lld-%06lu-%s.eml", stamp, static_cast<long long>(micros),
                      ++sequence_, mail.kind.c_str());
        name = buffer;
    }
    std::ostringstream text;
    text << "From: Tallyra <no-reply@tallyra.local>\r\n"
         << "To: " << mail.to << "\r\n"
         << "Date: " << date << "\r\n"
         << "Subject: " << mail.subject << "\r\n"
         << "X-Tallyra-Kind: " << mail.kind << "\r\n"
         << "X-Tallyra-Code: " << mail.code << "\r\n"
         << "X-Tallyra-Link: " << mail.link << "\r\n"
         << "Content-Type: text/plain; charset=utf-8\r\n"
         << "\r\n"
         << mail.body;
    // Written aside and renamed, so a reader never sees half a mail.
    fs::path tmp = fs::path(dir_) / ("." + name + ".tmp");
    {
        std::ofstream out(tmp, std::ios::binary);
        out << text.str();
        if (!out.flush()) throw std::runtime_error("cannot write " + tmp.string());
    }
    fs::rename(tmp, fs::path(dir_) / name);
}

std::vector<Mail> Mailbox::list(const std::string &to_filter) const
{
    std::vector<Mail> mails;
    std::error_code ec;
    for (const auto &entry : fs::directory_iterator(dir_, ec)) {
        std::string name = entry.path().filename().string();
        if (name.empty() || name[0] == '.' || entry.path().extension() != ".eml") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        Mail mail;
        mail.file = name;
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.empty()) break;
            auto colon = line.find(": ");
            if (colon == std::string::npos) continue;
            std::string key = line.substr(0, colon), value = line.substr(colon + 2);
            if (key == "To")
                mail.to = value;
            else if (key == "Subject")
                mail.subject = value;
            else if (key == "Date")
                mail.date = value;
            else if (key == "X-Tallyra-Kind")
                mail.kind = value;
            else if (key == "X-Tallyra-Code")
                mail.code = value;
            else if (key == "X-Tallyra-Link")
                mail.link = value;
        }
        std::stringstream rest;
        rest << in.rdbuf();
        mail.body = rest.str();
        if (to_filter.empty() || mail.to == to_filter) mails.push_back(std::move(mail));
    }
    std::sort(mails.begin(), mails.end(), [](const Mail &a, const Mail &b) { return a.file > b.file; });
    return mails;
}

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
