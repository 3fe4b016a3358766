// Attacks on the stack, through the front proxy and straight to the gateway's own socket: each gets
// a clear refusal, leaves the database as it was, and a normal call still answers afterwards.
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "answer_store.h"
#include "gateway_test_support.h"

using namespace gwtest;

namespace {

struct Target {
    const char *name;
    std::string base;
};

std::vector<Target> targets()
{
    return {{"proxy", env("TALLYRA_URL")}, {"gateway", direct_base()}};
}

void expect_normal_calls_answer()
{
    for (const Target &t : targets()) {
        Reply r = send({.path = "/rest/v1/rpc/fetch_enrollment_years", .body = "{}"}, t.base);
        EXPECT_EQ(r.status, 200) << t.name << ": " << r.body;
        EXPECT_TRUE(r.json_body().is_array()) << t.name << ": " << r.body;
    }
}

std::string body_text(const Reply &r)
{
    return r.json_body().value("message", r.json_body().value("msg", r.body));
}

// A hall ticket number nobody has, of a known college, year and department: reporting it as missing
// adds one to its count, which is what an attack must not manage.
std::string reportable_htno(Db &db)
{
    return db
        .value("select left(s.htno, 9) || '997' from tallyra.student s where not exists "
               "(select 1 from tallyra.student t where t.htno = left(s.htno, 9) || '997') limit 1")
        .value_or("");
}

std::string reports_of(Db &db, const std::string &htno)
{
    return db.value("select coalesce((select report_count from tallyra.missing_htno where htno = $1), 0)::text", {htno})
        .value_or("?");
}

std::string chunked(const std::string &body)
{
    std::string out;
    for (std::size_t at = 0; at < body.size(); at += 65536) {
        std::string piece = body.substr(at, 65536);
        char size[32];
        std::snprintf(size, sizeof size, "%zx\r\n", piece.size());
        out += size + piece + "\r\n";
    }
    return out + "0\r\n\r\n";
}

} // namespace

TEST(HostileTraffic, OversizedAndAmbiguousBodiesNeverReachTheDatabase)
{
    Db db;
    const std::string htno = reportable_htno(db);
    ASSERT_FALSE(htno.empty());
    const std::string before = reports_of(db, htno);
    // Valid arguments that would report the number, padded past 1 MiB.
    const std::string big = "{\"htno_input\": \"" + htno + "\"" + std::string(2 * 1024 * 1024, ' ') + "}";
    const std::string small = "{\"htno_input\": \"" + htno + "\"}";
    const std::string head = "POST /rest/v1/rpc/insert_missing_htno HTTP/1.1\r\nHost: 127.0.0.1\r\napikey: "
                             + env("TALLYRA_ANON_KEY") + "\r\nContent-Type: application/json\r\n";
    struct Case {
        const char *what;
        std::string request;
        int status;
    };
    const std::vector<Case> cases = {
        {"chunked body over 1 MiB", head + "Transfer-Encoding: chunked\r\n\r\n" + chunked(big), 413},
        {"Content-Length over 1 MiB", head + "Content-Length: " + std::to_string(big.size()) + "\r\n\r\n" + big, 413},
        {"two Content-Length headers",
         head + "Content-Length: " + std::to_string(small.size()) + "\r\nContent-Length: 3\r\n\r\n" + small, 400},
        {"Content-Length and chunked",
         head + "Content-Length: " + std::to_string(small.size()) + "\r\nTransfer-Encoding: chunked\r\n\r\n"
             + chunked(small),
         400},
        {"a transfer coding other than chunked", head + "Transfer-Encoding: gzip, chunked\r\n\r\n" + chunked(small),
         400},
    };
    for (const Target &t : targets())
        for (const Case &c : cases) {
            Reply r = raw_exchange(t.base, c.request);
            EXPECT_EQ(r.status, c.status) << t.name << ", " << c.what << ": " << r.body.substr(0, 300);
            EXPECT_TRUE(r.json_body().contains("message")) << t.name << ", " << c.what << ": " << r.body.substr(0, 300);
            EXPECT_LT(r.body.size(), 1000u) << t.name << ", " << c.what << ": the refusal must not echo the body";
        }
    EXPECT_EQ(reports_of(db, htno), before);
    expect_normal_calls_answer();
    // The same call, of a sane size, does report.
    EXPECT_EQ(send({.path = "/rest/v1/rpc/insert_missing_htno", .body = small}).status, 200);
    EXPECT_EQ(reports_of(db, htno), std::to_string(std::stoi(before) + 1));
}

TEST(HostileTraffic, IdleAndSlowClientsAreCutOff)
{
    struct Client {
        const char *what;
        std::string base;
        bool slow; // sends one more header line every second, never the end of the headers
        int fd = -1;
        bool cut_off = false;
    };
    std::vector<Client> clients = {{"idle, at the proxy", env("TALLYRA_URL"), false},
                                   {"slow, at the proxy", env("TALLYRA_URL"), true},
                                   {"idle, at the gateway", direct_base(), false}};
    const std::string_view start_line = "GET /auth/v1/health HTTP/1.1\r\n", header_line = "X-Slow: x\r\n";
    for (Client &c : clients) {
        c.fd = connect_raw(c.base);
        ASSERT_GE(c.fd, 0) << c.what;
        if (c.slow)
            ::send(c.fd, start_line.data(), start_line.size(), MSG_NOSIGNAL);
    }
    expect_normal_calls_answer(); // while they hang on
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (int line = 0; std::chrono::steady_clock::now() < deadline; ++line) {
        bool all = true;
        for (Client &c : clients) {
            char byte;
            ssize_t n = ::recv(c.fd, &byte, 1, MSG_DONTWAIT);
            if (n >= 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
                c.cut_off = true; // an answer, the end, or a reset: the server gave up on it
            else if (c.slow && ::send(c.fd, header_line.data(), header_line.size(), MSG_NOSIGNAL) < 0)
                c.cut_off = true;
            all = all && c.cut_off;
        }
        if (all)
            break;
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    for (Client &c : clients) {
        EXPECT_TRUE(c.cut_off) << c.what << " was still connected after 60 s";
        ::close(c.fd);
    }
}

TEST(HostileTraffic, MalformedTokensAreRefusedWithoutAServerError)
{
    auto segment = [](const std::string &text) { return tallyra::base64url_encode(text); };
    const std::string claims = segment(R"({"role":"anon","exp":4102444800})");
    const std::string signature = segment("0123456789abcdef0123456789abcdef");
    struct Token {
        const char *what;
        std::string value;
    };
    const std::vector<Token> tokens = {
        {"alg a number", segment(R"({"alg":1,"typ":"JWT"})") + "." + claims + "." + signature},
        {"alg an object", segment(R"({"alg":{"x":1}})") + "." + claims + "." + signature},
        {"alg null", segment(R"({"alg":null})") + "." + claims + "." + signature},
        {"alg missing", segment(R"({"typ":"JWT"})") + "." + claims + "." + signature},
        {"alg none, unsigned", segment(R"({"alg":"none"})") + "." + claims + "."},
        {"header an array", segment(R"(["HS256"])") + "." + claims + "." + signature},
        {"header not JSON", segment("{{{") + "." + claims + "." + signature},
        {"header not UTF-8", segment("{\"alg\":\"\xff\"}") + "." + claims + "." + signature},
        {"two parts", segment(R"({"alg":"HS256"})") + "." + claims},
        {"not base64", "!!!.???.***"},
        // Signed with the real secret, but with claims of the wrong type.
        {"role a number", sign(json{{"role", 1}, {"exp", 4102444800}})},
        {"role an array", sign(json{{"role", json::array({"service_role"})}, {"exp", 4102444800}})},
        {"sub a number", sign(json{{"role", "authenticated"}, {"sub", 5}, {"exp", 4102444800}})},
    };
    struct Use {
        const char *what;
        std::function<Call(const std::string &)> call;
        int status;
    };
    const std::vector<Use> uses = {
        {"API key of a procedure call",
         [](const std::string &t) {
             return Call{.path = "/rest/v1/rpc/fetch_enrollment_years", .body = "{}", .extra = {{"apikey", t}}};
         },
         401},
        {"bearer of a procedure call",
         [](const std::string &t) {
             return Call{.path = "/rest/v1/rpc/fetch_enrollment_years", .body = "{}", .bearer = t};
         },
         401},
        {"API key of the auth service",
         [](const std::string &t) {
             return Call{.path = "/auth/v1/recover", .body = R"({"email":"a@b.co"})", .extra = {{"apikey", t}}};
         },
         401},
        // The auth service answers a bad user token with 403 bad_jwt, as the hosted one does.
        {"bearer of the auth service",
         [](const std::string &t) { return Call{.method = "GET", .path = "/auth/v1/user", .bearer = t}; }, 403},
        {"bearer of the edge function",
         [](const std::string &t) { return Call{.path = "/functions/v1/update_source", .body = "{}", .bearer = t}; },
         401},
        {"service key of the mailbox",
         [](const std::string &t) {
             return Call{.method = "GET", .path = "/mailbox.json", .bearer = t, .with_apikey = false};
         },
         401},
    };
    for (const Token &token : tokens)
        for (const Use &use : uses) {
            Reply r = send(use.call(token.value));
            EXPECT_EQ(r.status, use.status) << token.what << " as " << use.what << ": " << r.body;
            EXPECT_TRUE(r.json_body().is_object()) << token.what << " as " << use.what << ": " << r.body;
        }
    expect_normal_calls_answer();
}

TEST(HostileTraffic, InvalidUtf8IsABadRequest)
{
    const std::string address = fresh_email("utf8");
    const std::string bad = "\xff\xfe\xc3";
    struct Case {
        const char *what;
        Call call;
        std::string code;
    };
    const std::vector<Case> cases = {
        {"sign-up",
         {.path = "/auth/v1/signup", .body = R"({"email":")" + address + R"(","password":"pass)" + bad + R"("})"},
         "bad_json"},
        {"sign-in",
         {.path = "/auth/v1/token?grant_type=password",
          .body = R"({"email":")" + address + bad + R"(","password":"x"})"},
         "bad_json"},
        {"recovery", {.path = "/auth/v1/recover", .body = R"({"email":")" + bad + R"("})"}, "bad_json"},
        {"resend", {.path = "/auth/v1/resend", .body = R"({"type":"signup","email":")" + bad + R"("})"}, "bad_json"},
        {"verify",
         {.path = "/auth/v1/verify", .body = R"({"type":"signup","email":"a@b.co","token":")" + bad + R"("})"},
         "bad_json"},
        {"a bare invalid byte", {.path = "/auth/v1/signup", .body = bad}, "bad_json"},
        {"procedure call, body",
         {.path = "/rest/v1/rpc/check_htno_exists", .body = R"({"htno_input":")" + bad + R"("})"},
         "PGRST102"},
        {"procedure call, query", {.method = "GET", .path = "/rest/v1/rpc/fetch_yd?year_input=%FF%FE"}, "22021"},
    };
    for (const Target &t : targets())
        for (const Case &c : cases) {
            Reply r = send(c.call, t.base);
            EXPECT_EQ(r.status, 400) << t.name << ", " << c.what << ": " << r.body;
            json body = r.json_body();
            ASSERT_TRUE(body.is_object()) << t.name << ", " << c.what << ": " << r.body;
            EXPECT_EQ(body.contains("error_code") ? body["error_code"] : body["code"], c.code)
                << t.name << ", " << c.what;
        }
    Db db;
    EXPECT_EQ(db.value("select count(*) from auth.users where email = lower($1)", {address}), "0");
    expect_normal_calls_answer();
}

TEST(HostileTraffic, MailLinksNeverRedirectToAnotherHost)
{
    struct Case {
        std::string redirect;
        bool kept;
    };
    for (const Case &c : std::vector<Case>{{"http://127.0.0.1:1@evil.example/", false},
                                           {"http://localhost:80@evil.example/x", false},
                                           {"http://127.0.0.1:1\\@evil.example/", false},
                                           {"tallyra://reset-password", true}}) {
        Account a = confirmed_account("redirect");
        Reply asked = send({.path = "/auth/v1/recover?redirect_to=" + httplib::detail::encode_query_param(c.redirect),
                            .body = json{{"email", a.email}}.dump()});
        ASSERT_EQ(asked.status, 200) << asked.body;
        const std::string link = wait_for_mails(a.email, 1).at(0).link;
        auto slash = link.find('/', std::string("http://").size());
        httplib::Client browser(link.substr(0, slash));
        auto followed = browser.Get(link.substr(slash).c_str());
        ASSERT_TRUE(followed) << c.redirect;
        EXPECT_EQ(followed->status, 303);
        const std::string location = followed->get_header_value("Location");
        const std::string expected = c.kept ? c.redirect : env("TALLYRA_URL");
        EXPECT_EQ(location.substr(0, location.find('#')), expected) << c.redirect;
        EXPECT_EQ(location.find("evil"), std::string::npos) << location;
    }
    expect_normal_calls_answer();
}

TEST(HostileTraffic, TheMailboxNeedsItsSecretAddressOrTheServiceKey)
{
    const std::string secret_path = env("TALLYRA_MAILBOX_URL").substr(env("TALLYRA_URL").size());
    const std::string user = confirmed_account("peek").session.value("access_token", "");
    struct Case {
        const char *what;
        Call call;
    };
    const std::vector<Case> cases = {
        {"page without anything", {.method = "GET", .path = "/mailbox", .with_apikey = false}},
        {"list without anything", {.method = "GET", .path = "/mailbox.json", .with_apikey = false}},
        {"list with the anonymous key", {.method = "GET", .path = "/mailbox.json"}},
        {"list with a user's token", {.method = "GET", .path = "/mailbox.json", .bearer = user}},
        {"list with the service key in the query",
         {.method = "GET", .path = "/mailbox.json?apikey=" + env("TALLYRA_SERVICE_ROLE_KEY"), .with_apikey = false}},
        {"a wrong secret", {.method = "GET", .path = "/mailbox/" + std::string(43, 'A'), .with_apikey = false}},
        {"the secret cut short",
         {.method = "GET", .path = secret_path.substr(0, secret_path.size() - 1) + ".json", .with_apikey = false}},
        {"a local Host header",
         {.method = "GET", .path = "/mailbox.json", .extra = {{"Host", "localhost"}}, .with_apikey = false}},
    };
    for (const Target &t : targets())
        for (const Case &c : cases) {
            Reply r = send(c.call, t.base);
            EXPECT_EQ(r.status, 401) << t.name << ", " << c.what << ": " << r.body.substr(0, 300);
            EXPECT_NE(body_text(r).find("The mailbox is private"), std::string::npos) << t.name << ", " << c.what;
        }
    expect_normal_calls_answer();
}

TEST(HostileTraffic, TheDatabaseTakesNoLoginOverTcp)
{
    const std::string conninfo = "host=127.0.0.1 port=" + env("TALLYRA_PG_PORT") + " dbname=" + env("TALLYRA_PG_DB")
                                 + " user=postgres connect_timeout=5";
    PGconn *conn = PQconnectdb(conninfo.c_str());
    EXPECT_NE(PQstatus(conn), CONNECTION_OK) << "PostgreSQL accepted a TCP login as the superuser";
    PQfinish(conn);
}

TEST(HostileTraffic, MailAnswersDoNotTellWhichAddressesHaveAccounts)
{
    struct Endpoint {
        const char *what;
        std::function<Call(const std::string &)> call;
    };
    const std::vector<Endpoint> endpoints = {
        {"recover",
         [](const std::string &e) {
             return Call{.path = "/auth/v1/recover", .body = json{{"email", e}}.dump()};
         }},
        {"resend",
         [](const std::string &e) {
             return Call{.path = "/auth/v1/resend", .body = json{{"type", "signup"}, {"email", e}}.dump()};
         }},
        {"signup",
         [](const std::string &e) {
             return Call{.path = "/auth/v1/signup", .body = json{{"email", e}, {"password", "whatever1"}}.dump()};
         }},
    };
    auto shape = [](const Reply &r) {
        json body = r.json_body();
        return std::to_string(r.status) + " " + (r.status == 200 ? std::string() : body.value("error_code", r.body));
    };
    for (const Endpoint &e : endpoints) {
        Account known = confirmed_account("known");
        const std::string unknown = fresh_email("unknown");
        std::vector<std::string> known_answers, unknown_answers;
        for (int i = 0; i < 2; ++i) {
            known_answers.push_back(shape(send(e.call(known.email))));
            unknown_answers.push_back(shape(send(e.call(unknown))));
        }
        EXPECT_EQ(known_answers, (std::vector<std::string>{"200 ", "429 over_email_send_rate_limit"})) << e.what;
        EXPECT_EQ(unknown_answers, known_answers) << e.what;
    }
    expect_normal_calls_answer();
}

TEST(HostileTraffic, CollectorWritesAreBounded)
{
    const std::string instance = tallyra::hex(tallyra::random_bytes(16));
    const std::string query = "?firebase_app_id=1:000000000000:macos:tallyra&api_secret=local";
    auto event = [&](const json &params) {
        return json{{"app_instance_id", instance},
                    {"events", json::array({json{{"name", "bounded_check"}, {"params", params}}})}};
    };
    struct Case {
        const char *what;
        std::string path;
        std::string body;
        int status;
    };
    json too_long_user = event({{"n", 1}});
    too_long_user["user_id"] = std::string(257, 'u');
    const std::vector<Case> cases = {
        {"a body over 130,000 bytes", "/mp/collect" + query,
         event({{"pad", std::string(100, 'x')}}).dump() + std::string(130001, ' '), 413},
        {"a nested parameter", "/mp/collect" + query, event({{"nested", {{"deep", std::string(90, 'x')}}}}).dump(),
         204},
        {"a parameter value over 100 characters", "/mp/collect" + query,
         event({{"long", std::string(101, 'x')}}).dump(), 204},
        {"a user id over 256 characters", "/mp/collect" + query, too_long_user.dump(), 204},
        {"an app id over 100 characters", "/mp/collect?firebase_app_id=" + std::string(101, '1') + "&api_secret=local",
         event({{"n", 1}}).dump(), 204},
    };
    Db db;
    for (const Target &t : targets())
        for (const Case &c : cases) {
            Reply r = send({.path = c.path, .body = c.body, .with_apikey = false}, t.base);
            EXPECT_EQ(r.status, c.status) << t.name << ", " << c.what << ": " << r.body.substr(0, 300);
            if (c.status >= 400)
                EXPECT_TRUE(r.json_body().contains("message")) << t.name << ", " << c.what;
        }
    EXPECT_EQ(db.value("select count(*) from analytics.events where app_instance_id = $1", {instance}), "0");
    EXPECT_EQ(send({.path = "/mp/collect" + query, .body = event({{"n", 1}}).dump(), .with_apikey = false}).status,
              204);
    EXPECT_EQ(db.value("select count(*) from analytics.events where app_instance_id = $1", {instance}), "1");
    expect_normal_calls_answer();
}

TEST(HostileTraffic, SemesterCountsOutsideOneToEightAreRefused)
{
    const std::string token = confirmed_account("semesters").session.value("access_token", "");
    for (const char *semesters : {"0", "9", "10", "-1"}) {
        Reply r = send({.path = "/rest/v1/rpc/fetch_sem_credits",
                        .body = json{{"branch_code_param", "21733"}, {"semesters_done", semesters}}.dump(),
                        .bearer = token});
        EXPECT_EQ(r.status, 400) << semesters << ": " << r.body;
        EXPECT_EQ(r.json_body().value("code", ""), "P0001") << semesters;
        EXPECT_NE(r.json_body().value("message", "").find("from 1 to 8"), std::string::npos) << r.body;
    }
    Reply eight = send({.path = "/rest/v1/rpc/fetch_sem_credits",
                        .body = json{{"branch_code_param", "21733"}, {"semesters_done", "8"}}.dump(),
                        .bearer = token});
    EXPECT_EQ(eight.status, 200) << eight.body;
}

// A GET whose body hides a whole second request, placed where a server that leaves the body unread
// would take up reading again: after its first read of 4,096 bytes. The proxy's head is of a length
// the attacker does not know exactly, so every placement in a range is tried, over keep-alive. The
// hidden request must never run, and no client may get an answer meant for another.
TEST(HostileTraffic, ABodyCannotSmuggleARequest)
{
    Db db;
    const std::string htno = reportable_htno(db);
    ASSERT_FALSE(htno.empty());
    const std::string before = reports_of(db, htno);
    const std::string args = "{\"htno_input\":\"" + htno + "\"}";
    const std::string hidden = "POST /rest/v1/rpc/insert_missing_htno HTTP/1.1\r\nHost: 127.0.0.1\r\napikey: "
                               + env("TALLYRA_ANON_KEY") + "\r\nContent-Type: application/json\r\nContent-Length: "
                               + std::to_string(args.size()) + "\r\n\r\n" + args;
    for (const Target &t : targets()) {
        // Another client calls all the while, and must only ever get its own answer.
        std::atomic<bool> attacking{true};
        std::atomic<int> victim_calls{0};
        std::vector<std::string> victim_wrong;
        std::thread victim([&] {
            while (attacking) {
                Reply r = send({.path = "/rest/v1/rpc/fetch_enrollment_years", .body = "{}"}, t.base);
                if (r.status != 200 || !r.json_body().is_array())
                    victim_wrong.push_back(std::to_string(r.status) + " " + r.body.substr(0, 100));
                ++victim_calls;
            }
        });
        std::unique_ptr<RawConnection> attacker;
        std::vector<std::string> attacker_wrong;
        for (std::size_t filler = 3300; filler <= 4096; ++filler) {
            const std::string body = std::string(filler, 'x') + hidden;
            if (!attacker)
                attacker = std::make_unique<RawConnection>(t.base);
            attacker->send("GET /auth/v1/health HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: "
                           + std::to_string(body.size()) + "\r\n\r\n" + body);
            Reply r = attacker->next();
            if (r.status != 400 || r.json_body().is_array())
                attacker_wrong.push_back(std::to_string(r.status) + " " + r.body.substr(0, 100));
            if (r.status == 0 || r.header("Connection") == "close")
                attacker.reset();
        }
        attacking = false;
        victim.join();
        EXPECT_GT(victim_calls, 0) << t.name;
        EXPECT_EQ(victim_wrong, std::vector<std::string>{}) << t.name << ": answers the other client got";
        EXPECT_EQ(attacker_wrong, std::vector<std::string>{}) << t.name << ": answers the attacker got";
        EXPECT_EQ(reports_of(db, htno), before) << t.name << ": the hidden request ran";
    }
    expect_normal_calls_answer();
}

// Requests sent one after another without waiting are all answered, in order.
TEST(HostileTraffic, PipelinedRequestsAreAnsweredInOrder)
{
    const std::string key = env("TALLYRA_ANON_KEY");
    const std::string health = "GET /auth/v1/health HTTP/1.1\r\nHost: 127.0.0.1\r\napikey: " + key + "\r\n\r\n";
    const std::string years = "POST /rest/v1/rpc/fetch_enrollment_years HTTP/1.1\r\nHost: 127.0.0.1\r\napikey: " + key
                              + "\r\nContent-Type: application/json\r\nContent-Length: 2\r\n\r\n{}";
    const std::string settings = "GET /auth/v1/settings HTTP/1.1\r\nHost: 127.0.0.1\r\napikey: " + key + "\r\n\r\n";
    for (const Target &t : targets()) {
        RawConnection connection(t.base);
        connection.send(health + years + settings + years);
        std::vector<std::string> shapes;
        for (int i = 0; i < 4; ++i) {
            Reply r = connection.next();
            const json body = r.json_body();
            shapes.push_back(std::to_string(r.status) + (body.is_array()                 ? " years"
                                                         : body.contains("external")     ? " settings"
                                                         : body.contains("description") ? " health"
                                                                                          : " " + r.body));
        }
        EXPECT_EQ(shapes, (std::vector<std::string>{"200 health", "200 years", "200 settings", "200 years"}))
            << t.name;
    }
}

// A request that takes a body but comes without a length has none, and is answered at once: many of
// them cannot hold the gateway's threads waiting for bodies that never come.
TEST(HostileTraffic, RequestsWithoutALengthAreAnsweredAtOnce)
{
    const std::string request = "POST /rest/v1/rpc/fetch_enrollment_years HTTP/1.1\r\nHost: 127.0.0.1\r\napikey: "
                                + env("TALLYRA_ANON_KEY")
                                + "\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n";
    for (const Target &t : targets()) {
        // More than the gateway has threads; each lets its thread go once answered.
        std::vector<std::unique_ptr<RawConnection>> clients;
        for (int i = 0; i < 80; ++i) {
            clients.push_back(std::make_unique<RawConnection>(t.base));
            clients.back()->send(request);
        }
        expect_normal_calls_answer();
        int answered = 0;
        for (auto &client : clients) {
            Reply r = client->next();
            answered += r.status == 200 && r.json_body().is_array();
        }
        EXPECT_EQ(answered, 80) << t.name << ": calls answered as calls without arguments";
    }
}

// No request body is ever inflated: compressed ones are refused before anything is done with them,
// whichever route they are sent to and whether or not they carry a key.
TEST(HostileTraffic, CompressedBodiesAreRefusedUnread)
{
    Db db;
    const std::string htno = reportable_htno(db);
    ASSERT_FALSE(htno.empty());
    const std::string before = reports_of(db, htno);
    const std::string gzipped = tallyra::gzip_compress("{\"htno_input\":\"" + htno + "\"}");
    const std::string instance = tallyra::hex(tallyra::random_bytes(16));
    const std::string event = tallyra::gzip_compress(
        json{{"app_instance_id", instance}, {"events", json::array({json{{"name", "compressed"}}})}}.dump());
    struct Case {
        const char *what;
        std::string path, coding, body;
        bool key;
    };
    const std::vector<Case> cases = {
        {"gzip, procedure call", "/rest/v1/rpc/insert_missing_htno", "gzip", gzipped, true},
        {"gzip, procedure call without a key", "/rest/v1/rpc/insert_missing_htno", "gzip", gzipped, false},
        {"deflate, procedure call", "/rest/v1/rpc/insert_missing_htno", "deflate", gzipped, true},
        {"brotli, sign-up", "/auth/v1/signup", "br", std::string(3000, '\x1b'), true},
        {"gzip, analytics", "/mp/collect?firebase_app_id=1:000000000000:macos:tallyra&api_secret=local", "gzip",
         event, false},
    };
    for (const Target &t : targets())
        for (const Case &c : cases) {
            Reply r = send({.path = c.path,
                            .body = c.body,
                            .extra = {{"Content-Encoding", c.coding}},
                            .with_apikey = c.key},
                           t.base);
            EXPECT_EQ(r.status, 415) << t.name << ", " << c.what << ": " << r.body.substr(0, 300);
            EXPECT_TRUE(r.json_body().contains("message")) << t.name << ", " << c.what;
        }
    EXPECT_EQ(reports_of(db, htno), before);
    EXPECT_EQ(db.value("select count(*) from analytics.events where app_instance_id = $1", {instance}), "0");
    expect_normal_calls_answer();
}

// A procedure's answer is sent whole, whatever Range asks: a part under the whole answer's tag would be
// kept by a client as if it were the answer.
TEST(HostileTraffic, ProcedureAnswersIgnoreRange)
{
    const std::string whole = send({.path = "/rest/v1/rpc/fetch_enrollment_years", .body = "{}"}).body;
    ASSERT_GT(whole.size(), 10u);
    for (const Target &t : targets())
        for (const std::string method : {"GET", "POST"}) {
            Reply r = send({.method = method,
                            .path = "/rest/v1/rpc/fetch_enrollment_years",
                            .body = "{}",
                            .extra = {{"Range", "bytes=0-4"}}},
                           t.base);
            EXPECT_EQ(r.status, 200) << t.name << ", " << method;
            EXPECT_EQ(r.body, whole) << t.name << ", " << method;
            EXPECT_EQ(r.header("Content-Range"), "") << t.name << ", " << method;
        }
}

// The proxy on its own: with the gateway down it answers 503 in JSON, as its error page says, and the
// requests it refuses for their rate leave its error log as it was.
TEST(HostileTraffic, TheProxyAnswersForAnAbsentGatewayAndLogsNoRefusals)
{
    LoneProxy proxy(1, 1);
    Reply down = send({.method = "GET", .path = "/auth/v1/health"}, proxy.base());
    EXPECT_EQ(down.status, 503) << down.body;
    EXPECT_TRUE(down.json_body().contains("message")) << down.body;
    int refused = 0;
    for (int i = 0; i < 100; ++i)
        refused += send({.method = "GET", .path = "/auth/v1/health"}, proxy.base()).status == 429;
    EXPECT_GE(refused, 90);
    EXPECT_EQ(proxy.error_log().find("limiting"), std::string::npos) << proxy.error_log().substr(0, 1000);
}
