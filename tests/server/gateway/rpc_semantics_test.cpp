// How procedure calls behave, against a private gateway on a scratch database of the stack's cluster
// (its own functions and tight limits must not disturb the shared stack): result shapes, errors and
// their statuses, read-only calls, the statement timeout, sessions the server ends (as a restart does),
// the per-address limits, which only a connection on the gateway's Unix socket (the proxy's) may
// attribute to another address, and the mailbox's privacy.
#include <filesystem>
#include <thread>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "gateway_test_support.h"

using namespace gwtest;
namespace fs = std::filesystem;

namespace {

class PrivateGateway : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        db_name = "gateway_test_" + std::to_string(::getpid());
        ASSERT_EQ(create_scratch_database(db_name), "");
        Db db(db_name);
        ASSERT_TRUE(db.run(R"SQL(
            create function public.t_void(n int) returns void language sql volatile as $$ select $$;
            create function public.t_rows(n int) returns setof int language sql stable as $$ select generate_series(1, n) $$;
            create function public.t_table(n int) returns table (k int, label text) language sql stable
              as $$ select i, 'row ' || i from generate_series(1, n) i $$;
            create function public.t_ordered() returns json language sql stable
              as $$ select json_build_object('zeta', 1, 'alpha', json_build_object('b', 2, 'a', 1), 'mid', null) $$;
            create function public.t_echo(a text, b int default 7, c json default null) returns json language sql stable
              as $$ select json_build_object('a', a, 'b', b, 'c', c, 'user', current_user, 'uid', auth.uid()) $$;
            create function public.t_scalar(x numeric) returns numeric language sql stable as $$ select x * 2 $$;
            create function public.t_null() returns text language sql stable as $$ select null::text $$;
            create function public.t_raise() returns int language plpgsql volatile
              as $$ begin raise exception 'it broke' using detail = 'why', hint = 'what to do'; end $$;
            create function public.t_custom() returns int language plpgsql volatile
              as $$ begin raise sqlstate 'PT402' using message = 'pay first'; end $$;
            create sequence public.t_seq;
            create function public.t_write() returns bigint language sql stable as $$ select nextval('public.t_seq') $$;
            create function public.t_slow() returns int language sql volatile as $$ select pg_sleep(5)::text::int $$;
            create function public.t_members_only() returns int language sql stable as $$ select 1 $$;
            revoke execute on function public.t_members_only() from public, anon, authenticated;
            create function public.t_over(a int) returns int language sql stable as $$ select 1 $$;
            create function public.t_over(a int, b int default 0) returns int language sql stable as $$ select 2 $$;
            -- Sessions begun before the mark end themselves in mid-call, as a restart of the server ends
            -- the sessions a pool holds; the sequence counts the writing calls that ran.
            create table public.t_mark (at timestamptz);
            insert into public.t_mark values (null);
            create sequence public.t_calls;
            create function public.t_end_if_old() returns void language plpgsql volatile security definer as $$
            begin
              if (select backend_start < (select at from public.t_mark) from pg_stat_activity
                  where pid = pg_backend_pid()) then
                perform pg_terminate_backend(pg_backend_pid());
                perform pg_sleep(1);
              end if;
            end $$;
            create function public.t_read_or_end() returns int language plpgsql stable
              as $$ begin perform public.t_end_if_old(); return 1; end $$;
            create function public.t_write_or_end() returns bigint language plpgsql volatile
              as $$ declare n bigint := nextval('public.t_calls'); begin perform public.t_end_if_old(); return n; end $$;
        )SQL"))
            << db.last_error;

        mailbox = (fs::temp_directory_path() / (db_name + "-mail")).string();
        // The socket's folder decides who may connect, as the proxy's does in the stack.
        std::string folder = (fs::temp_directory_path() / (db_name + "-XXXXXX")).string();
        ASSERT_NE(::mkdtemp(folder.data()), nullptr);
        socket_path = folder + "/gateway.sock";
        // One on TCP, as anyone reaches it, and one on a Unix socket, as the front proxy does.
        const std::string port = start_gateway({"--port", "0"}, pid);
        ASSERT_FALSE(port.empty()) << "the private gateway did not start";
        base = "http://127.0.0.1:" + port;
        ASSERT_EQ(start_gateway({"--socket", socket_path}, socket_pid), socket_path)
            << "the socket gateway did not start";
        socket_base = "unix:" + socket_path;
    }

    // A gateway on the scratch database with tight limits, listening as `listen` says; returns what it
    // wrote to its ready file (the port, or the socket), empty when it did not start.
    static std::string start_gateway(std::vector<std::string> listen, pid_t &started)
    {
        std::vector<std::string> flags = {"--statement-timeout-ms", "500", "--rate-burst",    "3",
                                          "--verify-per-hour",      "1",   "--collect-burst", "2",
                                          "--collect-per-hour",     "1"};
        flags.insert(flags.end(), listen.begin(), listen.end());
        // Under a careless umask, so that what the gateway writes shows the modes it chooses itself.
        const mode_t umask_before = ::umask(0);
        std::string written = gwtest::start_gateway(db_name, mailbox, flags, started);
        ::umask(umask_before);
        return written;
    }

    static void TearDownTestSuite()
    {
        stop_gateway(pid);
        stop_gateway(socket_pid);
        drop_scratch_database(db_name);
        fs::remove_all(fs::path(socket_path).parent_path());
        fs::remove_all(mailbox);
    }

    static Reply rpc(const std::string &name, const std::string &body, const std::string &bearer = "")
    {
        return send({.path = "/rest/v1/rpc/" + name, .body = body, .bearer = bearer}, base);
    }

    static inline std::string db_name, mailbox, socket_path, base, socket_base;
    static inline pid_t pid = -1, socket_pid = -1;
};

} // namespace

TEST_F(PrivateGateway, ResultsKeepTheirShape)
{
    struct Case {
        const char *name;
        std::string body;
        int status;
        std::string expected; // exact body
    };
    for (const Case &c : std::vector<Case>{
             {"t_void", R"({"n": 1})", 204, ""},
             {"t_rows", R"({"n": 3})", 200, "[1, 2, 3]"},
             {"t_rows", R"({"n": 0})", 200, "[]"},
             {"t_table", R"({"n": 2})", 200, "[{\"k\":1,\"label\":\"row 1\"}, \n {\"k\":2,\"label\":\"row 2\"}]"},
             {"t_ordered", "{}", 200, R"({"zeta" : 1, "alpha" : {"b" : 2, "a" : 1}, "mid" : null})"},
             {"t_ordered", "", 200, R"({"zeta" : 1, "alpha" : {"b" : 2, "a" : 1}, "mid" : null})"},
             {"t_scalar", R"({"x": 1.25})", 200, "2.50"},
             {"t_null", "{}", 200, "null"},
             {"t_echo", R"({"a": "it's \"quoted\"; --"})", 200,
              R"({"a" : "it's \"quoted\"; --", "b" : 7, "c" : null, "user" : "anon", "uid" : null})"},
             {"t_echo", R"({"c": {"k": [1, 2]}, "a": "x", "b": "8"})", 200,
              R"({"a" : "x", "b" : 8, "c" : {"k": [1, 2]}, "user" : "anon", "uid" : null})"},
         }) {
        Reply r = rpc(c.name, c.body);
        EXPECT_EQ(r.status, c.status) << c.name << " " << c.body << ": " << r.body;
        EXPECT_EQ(r.body, c.expected) << c.name << " " << c.body;
    }
    // A user's token runs as authenticated with its claims.
    const std::string uid = "00000000-0000-4000-8000-000000000004";
    EXPECT_EQ(rpc("t_echo", R"({"a": "x"})", user_token(uid)).json_body()["uid"], uid);
    EXPECT_EQ(rpc("t_echo", R"({"a": "x"})", user_token(uid)).json_body()["user"], "authenticated");
}

TEST_F(PrivateGateway, ErrorsCarryTheirStatus)
{
    struct Case {
        const char *name;
        std::string bearer;
        int status;
        json body;
    };
    const std::string user = user_token("00000000-0000-4000-8000-000000000005");
    for (const Case &c : std::vector<Case>{
             {"t_raise",
              "",
              400,
              {{"code", "P0001"}, {"details", "why"}, {"hint", "what to do"}, {"message", "it broke"}}},
             {"t_custom",
              "",
              402,
              {{"code", "PT402"}, {"details", nullptr}, {"hint", nullptr}, {"message", "pay first"}}},
             {"t_write", "", 405, {{"code", "25006"}}},
             {"t_members_only", "", 401, {{"code", "42501"}}},
             {"t_members_only", user, 403, {{"code", "42501"}}},
             {"t_slow", "", 500, {{"code", "57014"}}},
             {"t_over", "", 300, {{"code", "PGRST203"}}},
         }) {
        Reply r = rpc(c.name, c.name == std::string("t_over") ? R"({"a": 1})" : "{}", c.bearer);
        EXPECT_EQ(r.status, c.status) << c.name << ": " << r.body;
        json body = r.json_body();
        for (auto &[k, v] : c.body.items())
            EXPECT_EQ(body[k], v) << c.name << "." << k;
    }
    // A stable function answers GET; a volatile one must be POSTed.
    EXPECT_EQ(send({.method = "GET", .path = "/rest/v1/rpc/t_rows?n=2"}, base).body, "[1, 2]");
    EXPECT_EQ(send({.method = "GET", .path = "/rest/v1/rpc/t_void?n=2"}, base).status, 405);
    // After a timeout the connection is clean and the server serves on.
    EXPECT_EQ(rpc("t_rows", R"({"n": 1})").body, "[1]");
}

TEST_F(PrivateGateway, PooledConnectionsTheServerEndedAreOpenedAfresh)
{
    // Eight calls at once hold several pooled connections.
    auto at_once = [](const char *name, const std::string &body) {
        std::vector<int> statuses(8);
        std::vector<std::thread> callers;
        for (int &status : statuses)
            callers.emplace_back([&status, name, &body] { status = rpc(name, body).status; });
        for (auto &caller : callers)
            caller.join();
        return statuses;
    };
    ASSERT_EQ(at_once("t_rows", R"({"n": 1})"), std::vector<int>(8, 200));

    // What a restart of the server does to the sessions the pool holds.
    Db db(db_name);
    const std::string sessions =
        "select count(*) from pg_stat_activity where datname = current_database() and usename = 'authenticator'";
    ASSERT_NE(db.value(sessions), "0");
    ASSERT_TRUE(db.run("select pg_terminate_backend(pid) from pg_stat_activity "
                       "where datname = current_database() and usename = 'authenticator'"));
    for (int i = 0; i < 100 && db.value(sessions) != "0"; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_EQ(db.value(sessions), "0");

    // A writing call is never repeated: it is answered only because each dead connection is replaced
    // before use.
    EXPECT_EQ(at_once("t_void", R"({"n": 1})"), std::vector<int>(8, 204));
    EXPECT_EQ(at_once("t_rows", R"({"n": 1})"), std::vector<int>(8, 200));
}

TEST_F(PrivateGateway, ACallWhoseSessionEndsIsRepeatedOnlyWhenItReads)
{
    Db db(db_name);
    ASSERT_EQ(rpc("t_rows", R"({"n": 1})").status, 200); // the pool holds a session begun before the mark
    ASSERT_TRUE(db.run("update public.t_mark set at = clock_timestamp()"));
    Reply read = rpc("t_read_or_end", "{}");
    EXPECT_EQ(read.status, 200) << read.body;
    EXPECT_EQ(read.body, "1");

    // A writing call may have done its work before its session ended: it fails, and runs only once.
    ASSERT_TRUE(db.run("update public.t_mark set at = clock_timestamp()"));
    Reply write = rpc("t_write_or_end", "{}");
    EXPECT_EQ(write.status, 503) << write.body;
    EXPECT_EQ(db.value("select last_value from public.t_calls"), "1");
    EXPECT_EQ(rpc("t_rows", R"({"n": 1})").status, 200);
}

TEST_F(PrivateGateway, NewFunctionsAndRightsAreFoundWithoutARestart)
{
    Db db(db_name);
    EXPECT_EQ(rpc("t_later", "{}").status, 404);
    ASSERT_TRUE(db.run("create function public.t_later() returns int language sql stable as $$ select 42 $$"));
    std::this_thread::sleep_for(std::chrono::milliseconds(1100)); // misses reload the catalogue at most once a second
    EXPECT_EQ(rpc("t_later", "{}").body, "42");

    // Rights granted later count too.
    ASSERT_TRUE(db.run("create function public.t_granted_later() returns int language sql stable as $$ select 7 $$; "
                       "revoke execute on function public.t_granted_later() from public, anon"));
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    EXPECT_EQ(rpc("t_granted_later", "{}").status, 401);
    ASSERT_TRUE(db.run("grant execute on function public.t_granted_later() to anon"));
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    EXPECT_EQ(rpc("t_granted_later", "{}").body, "7");
}

TEST_F(PrivateGateway, VerifyRequestsAreLimitedPerAddress)
{
    const json body = {{"type", "signup"}, {"email", "nobody@example.com"}, {"token", "123456"}};
    std::vector<int> statuses;
    // A client on TCP cannot claim to be someone else: only the proxy's socket names addresses.
    for (int i = 0; i < 4; ++i) {
        const std::string claimed = "10.0.0." + std::to_string(i);
        statuses.push_back(send({.path = "/auth/v1/verify",
                                 .body = body.dump(),
                                 .extra = {{"X-Real-IP", claimed}, {"X-Forwarded-For", claimed}}},
                                base)
                               .status);
    }
    EXPECT_EQ(statuses, (std::vector<int>{403, 403, 403, 429}));
    Reply limited = send({.path = "/auth/v1/verify", .body = body.dump()}, base);
    EXPECT_EQ(limited.json_body()["error_code"], "over_request_rate_limit");
}

TEST_F(PrivateGateway, OnTheProxySocketEachClientAddressHasItsOwnAllowance)
{
    const json body = {{"type", "signup"}, {"email", "nobody@example.com"}, {"token", "123456"}};
    auto verify_from = [&](const std::string &address) {
        return send({.path = "/auth/v1/verify", .body = body.dump(), .extra = {{"X-Real-IP", address}}}, socket_base)
            .status;
    };
    std::vector<int> spread, one;
    for (int i = 0; i < 4; ++i)
        spread.push_back(verify_from("10.1.0." + std::to_string(i)));
    for (int i = 0; i < 4; ++i)
        one.push_back(verify_from("10.2.0.1"));
    EXPECT_EQ(spread, (std::vector<int>{403, 403, 403, 403}));
    EXPECT_EQ(one, (std::vector<int>{403, 403, 403, 429}));
}

TEST_F(PrivateGateway, AnalyticsRequestsAreLimitedPerAddress)
{
    const json payload = {{"app_instance_id", tallyra::hex(tallyra::random_bytes(16))},
                          {"events", json::array({json{{"name", "limit_check"}}})}};
    const std::string path = "/mp/collect?firebase_app_id=1:0:macos:tallyra&api_secret=local";
    std::vector<int> statuses;
    for (int i = 0; i < 3; ++i)
        statuses.push_back(send({.path = path, .body = payload.dump(), .with_apikey = false}, base).status);
    EXPECT_EQ(statuses, (std::vector<int>{204, 204, 429}));
    Db db(db_name);
    EXPECT_EQ(db.value("select count(*) from analytics.events where app_instance_id = $1",
                       {payload["app_instance_id"].get<std::string>()}),
              "2");
}

TEST_F(PrivateGateway, TheMailboxIsItsOwnersAlone)
{
    // An account made in the database (hashing a password could outlast this gateway's statement
    // timeout on a busy machine), and its recovery mail.
    const std::string email = fresh_email("private-mail");
    Db db(db_name);
    ASSERT_TRUE(
        db.value("insert into auth.users (email, email_confirmed_at) values (lower($1), now()) returning id", {email}));
    const Reply recover = send({.path = "/auth/v1/recover", .body = json{{"email", email}}.dump()}, base);
    ASSERT_EQ(recover.status, 200) << recover.body;
    std::vector<fs::path> mails;
    for (int i = 0; i < 100 && mails.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100)); // mail leaves after the answer
        for (const auto &entry : fs::directory_iterator(mailbox))
            if (entry.path().extension() == ".eml")
                mails.push_back(entry.path());
    }
    ASSERT_FALSE(mails.empty()) << "no mail in " << mailbox;
    const auto others = fs::perms::group_all | fs::perms::others_all;
    EXPECT_EQ(fs::status(mailbox).permissions() & others, fs::perms::none);
    for (const fs::path &mail : mails)
        EXPECT_EQ(fs::status(mail).permissions() & others, fs::perms::none) << mail;
}
