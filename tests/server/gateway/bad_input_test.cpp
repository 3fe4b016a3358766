// Malformed, oversized, mistyped and hostile requests: each gets a clear 4xx JSON error, no request
// text ever reaches SQL, and the server keeps serving.
#include <atomic>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include "gateway_test_support.h"

using namespace gwtest;

// Each row is sent on its own and checked for its status, a JSON object body and, where one is
// named, the error code. Status and code use EXPECT, so one wrong row does not hide the rest. The
// two checks after the loop come last because they ask what the hostile rows left behind.
TEST(BadInput, EachGetsAClearJsonError)
{
    // 1 MiB is 1048576 bytes, so this is 1048586, just over. Spaces alone are no valid JSON
    // either, so the expected 413, not the 400 of the malformed rows, ties the refusal to size.
    const std::string big(1024 * 1024 + 10, ' ');
    struct Case {
        const char *what;
        // Rows name just the fields that matter to them; designated initialisers leave the others
        // at the defaults of Call.
        Call call;
        int status;
        std::string code; // the body's "code" (REST) or "error_code" (auth), if any
    };
    // An empty code means that only the status and the object shape are checked. Limits are probed
    // one step past the edge where possible: 73 bytes of password against a limit of 72.
    const std::vector<Case> cases = {
        {"malformed JSON to a procedure", {.path = "/rest/v1/rpc/fetch_yc", .body = "{\"a\":"}, 400, "PGRST102"},
        {"JSON array to a procedure", {.path = "/rest/v1/rpc/fetch_yc", .body = "[1,2]"}, 400, "PGRST102"},
        {"malformed JSON to auth", {.path = "/auth/v1/signup", .body = "{oops"}, 400, "bad_json"},
        {"wrong content type to a procedure",
         {.path = "/rest/v1/rpc/fetch_yc", .body = "a=1", .content_type = "application/x-www-form-urlencoded"},
         415,
         "PGRST107"},
        {"wrong content type to auth",
         {.path = "/auth/v1/signup", .body = "email=a", .content_type = "text/plain"},
         415,
         "validation_failed"},
        {"body over 1 MiB", {.path = "/rest/v1/rpc/fetch_yc", .body = big}, 413, ""},
        {"unknown path", {.method = "GET", .path = "/no/such/thing"}, 404, ""},
        {"unknown function", {.path = "/rest/v1/rpc/no_such_function", .body = "{}"}, 404, "PGRST202"},
        {"unknown argument", {.path = "/rest/v1/rpc/check_htno_exists", .body = R"({"htno": 1})"}, 404, "PGRST202"},
        {"missing argument", {.path = "/rest/v1/rpc/check_htno_exists", .body = "{}"}, 404, "PGRST202"},
        {"argument of the wrong type",
         {.path = "/rest/v1/rpc/check_htno_exists", .body = R"({"htno_input": "twelve"})"},
         400,
         "22P02"},
        {"tables are not exposed", {.method = "GET", .path = "/rest/v1/student"}, 404, "PGRST205"},
        {"unsupported method on a procedure",
         {.method = "PUT", .path = "/rest/v1/rpc/fetch_yc", .body = "{}"},
         405,
         "PGRST101"},
        {"unknown grant type", {.path = "/auth/v1/token?grant_type=magic", .body = "{}"}, 400, "invalid_credentials"},
        {"verify without a type",
         {.path = "/auth/v1/verify", .body = R"({"email":"a@b.co","token":"123456"})"},
         400,
         "validation_failed"},
        {"sign-up with a malformed address",
         {.path = "/auth/v1/signup", .body = R"({"email":"not-an-address","password":"secret1"})"},
         400,
         "validation_failed"},
        {"sign-up with a number for the address",
         {.path = "/auth/v1/signup", .body = R"({"email":42,"password":"secret1"})"},
         400,
         "bad_json"},
        {"half a PKCE pair",
         {.path = "/auth/v1/signup", .body = R"({"email":"a@b.co","password":"secret1","code_challenge":"x"})"},
         400,
         "validation_failed"},
        {"password over 72 bytes",
         {.path = "/auth/v1/signup", .body = json{{"email", "a@b.co"}, {"password", std::string(73, 'p')}}.dump()},
         400,
         "validation_failed"},
        // Hostile names and values: looked up in the catalogue or bound as values, never spliced into SQL.
        {"SQL in a function name", {.path = "/rest/v1/rpc/fetch_yc();%20select%201;--", .body = "{}"}, 404, "PGRST202"},
        {"SQL in an argument name",
         {.path = "/rest/v1/rpc/check_htno_exists", .body = R"({"htno_input\" := 1); drop table auth.users; --": 1})"},
         404,
         "PGRST202"},
        {"SQL in an argument value",
         {.path = "/rest/v1/rpc/check_htno_exists", .body = R"({"htno_input": "1); drop table auth.users; --"})"},
         400,
         "22P02"},
        {"quote in a text argument",
         {.path = "/rest/v1/rpc/insert_missing_htno", .body = R"({"htno_input": "1' or '1'='1"})"},
         400,
         ""},
    };
    for (const auto &c : cases) {
        Reply r = send(c.call);
        EXPECT_EQ(r.status, c.status) << c.what << ": " << r.body;
        json body = r.json_body();
        // Fatal, unlike the other checks: indexing a non-object by key would throw. Unparseable
        // text comes back from json_body as a discarded value, which is no object either, so it
        // stops here too.
        ASSERT_TRUE(body.is_object()) << c.what << " answered no JSON object: " << r.body;
        // If a body has both keys, error_code is the one compared. With neither, body["code"]
        // yields null, which differs from the expected string, so the row fails without an
        // exception.
        if (!c.code.empty())
            EXPECT_EQ(body.contains("error_code") ? body["error_code"] : body["code"], c.code)
                << c.what << ": " << r.body;
    }
    // Still serving, and nothing was dropped.
    Db db;
    // to_regclass answers null for an unknown relation where a cast would raise an error, and
    // Db::value turns null into an empty optional. A value therefore means that auth.users
    // survived the drop statements above.
    EXPECT_TRUE(db.value("select to_regclass('auth.users')::text").has_value());
    EXPECT_EQ(send({.path = "/rest/v1/rpc/fetch_enrollment_years", .body = "{}"}).status, 200);
}

// Forty threads each open their own client and post once. They only record outcomes; the single
// assertion runs on the main thread after they have all finished.
TEST(BadInput, ManyClientsAtOnceAreAllServed)
{
    std::vector<std::thread> clients;
    std::atomic<int> ok{0};
    std::mutex failuresMutex;
    std::vector<std::string> failures;
    for (int i = 0; i < 40; ++i)
        clients.emplace_back([&] {
            httplib::Client c(env("TALLYRA_URL"));
            // Served at all is the point, not how fast: a loaded machine may take longer than the 5 s default.
            c.set_connection_timeout(30);
            c.set_read_timeout(30);
            auto r = c.Post("/rest/v1/rpc/fetch_ycd", {{"apikey", env("TALLYRA_ANON_KEY")}}, "{}", "application/json");
            // The transport result is tested first because without a reply there is nothing to
            // dereference. A 200 whose body is no JSON object is not counted in ok and shows up
            // below as "status 200".
            if (r && r->status == 200 && json::parse(r->body, nullptr, false).is_object())
                ++ok;
            else {
                // ok is atomic, but push_back on a shared vector needs the lock.
                const std::lock_guard lock(failuresMutex);
                failures.push_back(r ? "status " + std::to_string(r->status) : httplib::to_string(r.error()));
            }
        });
    // Joining comes before the reads of ok and failures, which then need no lock; destroying a
    // thread that is still joinable would also end the process.
    for (auto &t : clients)
        t.join();
    EXPECT_EQ(ok, 40) << "failed: " << testing::PrintToString(failures);
}
