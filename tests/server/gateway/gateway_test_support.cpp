#include "gateway_test_support.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <algorithm>

#include <gtest/gtest.h>

namespace gwtest {

std::map<std::string, std::string> stack_env()
{
    static const std::map<std::string, std::string> values = [] {
        std::map<std::string, std::string> out;
        const char *dir = std::getenv("TALLYRA_STACK_DIR");
        if (!dir)
            return out;
        std::ifstream in(std::string(dir) + "/stack.env");
        for (std::string line; std::getline(in, line);) {
            auto eq = line.find('=');
            if (eq != std::string::npos)
                out[line.substr(0, eq)] = line.substr(eq + 1);
        }
        return out;
    }();
    return values;
}

std::string env(const std::string &key)
{
    auto all = stack_env();
    auto it = all.find(key);
    return it == all.end() ? std::string() : it->second;
}

json Reply::json_body() const
{
    return json::parse(body, nullptr, false);
}

std::string Reply::header(const std::string &name) const
{
    for (const auto &[k, v] : headers) {
        std::string a = k, b = name;
        std::transform(a.begin(), a.end(), a.begin(), ::tolower);
        std::transform(b.begin(), b.end(), b.begin(), ::tolower);
        if (a == b)
            return v;
    }
    return {};
}

Reply send(const Call &call, const std::string &base)
{
    httplib::Client client(base.empty() ? env("TALLYRA_URL") : base);
    client.set_read_timeout(30);
    httplib::Headers headers = call.extra;
    if (call.with_apikey && !headers.count("apikey"))
        headers.emplace("apikey", env("TALLYRA_ANON_KEY"));
    if (!call.bearer.empty())
        headers.emplace("Authorization", "Bearer " + call.bearer);
    httplib::Result result = call.method == "GET"   ? client.Get(call.path.c_str(), headers)
                             : call.method == "PUT" ? client.Put(call.path.c_str(), headers, call.body, call.content_type.c_str())
                                                    : client.Post(call.path.c_str(), headers, call.body, call.content_type.c_str());
    Reply reply;
    if (!result) {
        ADD_FAILURE() << call.method << " " << call.path << ": no answer (" << httplib::to_string(result.error()) << ")";
        return reply;
    }
    reply.status = result->status;
    reply.body = result->body;
    reply.headers = result->headers;
    return reply;
}

Db::Db(const std::string &dbname)
{
    std::string conninfo = "host='" + env("TALLYRA_PG_HOST") + "' port='" + env("TALLYRA_PG_PORT") + "' dbname='" +
                           (dbname.empty() ? env("TALLYRA_PG_DB") : dbname) + "' user='" + env("TALLYRA_PG_USER") + "'";
    conn_ = PQconnectdb(conninfo.c_str());
    if (PQstatus(conn_) != CONNECTION_OK)
        ADD_FAILURE() << "cannot connect: " << PQerrorMessage(conn_);
    PQsetNoticeProcessor(conn_, [](void *, const char *) {}, nullptr);
}

Db::~Db()
{
    PQfinish(conn_);
}

std::optional<std::string> Db::value(const std::string &sql, const std::vector<std::string> &params)
{
    std::vector<const char *> values;
    for (const auto &p : params)
        values.push_back(p.c_str());
    PGresult *r = PQexecParams(conn_, sql.c_str(), static_cast<int>(values.size()), nullptr, values.data(), nullptr, nullptr, 0);
    std::optional<std::string> out;
    auto status = PQresultStatus(r);
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK)
        ADD_FAILURE() << sql << ": " << PQerrorMessage(conn_);
    else if (status == PGRES_TUPLES_OK && PQntuples(r) > 0 && !PQgetisnull(r, 0, 0))
        out = PQgetvalue(r, 0, 0);
    PQclear(r);
    return out;
}

bool Db::run(const std::string &sql)
{
    PGresult *r = PQexec(conn_, sql.c_str());
    auto status = PQresultStatus(r);
    bool ok = status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK;
    last_error = ok ? "" : PQerrorMessage(conn_);
    PQclear(r);
    return ok;
}

std::string fresh_email(const std::string &tag)
{
    static std::atomic<int> counter{0};
    auto now = std::chrono::system_clock::now().time_since_epoch().count();
    return "gw-" + tag + "-" + std::to_string(now) + "-" + std::to_string(counter++) + "@Example.com";
}

std::string sign(const json &claims, const std::string &secret)
{
    return tallyra::jwt_sign(claims, secret.empty() ? env("TALLYRA_JWT_SECRET") : secret);
}

std::string user_token(const std::string &uid, long long lifetime)
{
    auto now = tallyra::unix_now();
    return sign(json{{"aud", "authenticated"}, {"exp", now + lifetime}, {"iat", now}, {"sub", uid}, {"role", "authenticated"}});
}

std::vector<Mail> mails_to(const std::string &to)
{
    std::string wanted = to;
    std::transform(wanted.begin(), wanted.end(), wanted.begin(), ::tolower);
    std::vector<Mail> out;
    for (const auto &entry : std::filesystem::directory_iterator(env("TALLYRA_MAILBOX"))) {
        if (entry.path().extension() != ".eml")
            continue;
        Mail mail;
        mail.file = entry.path().filename().string();
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line) && line != "\r" && !line.empty();) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            auto colon = line.find(": ");
            if (colon == std::string::npos)
                continue;
            std::string key = line.substr(0, colon), value = line.substr(colon + 2);
            if (key == "To") mail.to = value;
            else if (key == "X-Tallyra-Kind") mail.kind = value;
            else if (key == "X-Tallyra-Code") mail.code = value;
            else if (key == "X-Tallyra-Link") mail.link = value;
        }
        if (mail.to == wanted)
            out.push_back(mail);
    }
    std::sort(out.begin(), out.end(), [](const Mail &a, const Mail &b) { return a.file < b.file; });
    return out;
}

json sign_in(const std::string &email, const std::string &password, int *status)
{
    Reply r = send({.path = "/auth/v1/token?grant_type=password",
                    .body = json{{"email", email}, {"password", password}}.dump()});
    if (status)
        *status = r.status;
    return r.json_body();
}

Account confirmed_account(const std::string &tag, const std::string &password)
{
    Account a;
    a.email = fresh_email(tag);
    a.password = password;
    Reply made = send({.path = "/auth/v1/admin/users",
                       .body = json{{"email", a.email}, {"password", password}, {"email_confirm", true}}.dump(),
                       .bearer = env("TALLYRA_SERVICE_ROLE_KEY")});
    EXPECT_EQ(made.status, 200) << made.body;
    a.id = made.json_body().value("id", "");
    int status = 0;
    a.session = sign_in(a.email, password, &status);
    EXPECT_EQ(status, 200) << a.session.dump();
    return a;
}

} // namespace gwtest
