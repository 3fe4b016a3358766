// Under more calls than the database serves, a private gateway with one connection per pool and room for
// one waiting call lets two calls in and refuses the rest at once with 503 and Retry-After, in the REST
// error shape and unchanged through the front proxy, while sign-ins, which have a pool of their own, still
// pass. The procedure waits on a lock the test holds, so every call let in stays in until it is released:
// what is refused is refused without waiting for any of them.
#include <filesystem>
#include <mutex>
#include <thread>

#include <unistd.h>

#include <gtest/gtest.h>

#include "gateway_test_support.h"

using namespace gwtest;
namespace fs = std::filesystem;

namespace {

constexpr const char *kLock = "7301";

class Overload : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        db_name = "gateway_overload_" + std::to_string(::getpid());
        ASSERT_EQ(create_scratch_database(db_name), "");
        Db db(db_name);
        ASSERT_TRUE(db.run(std::string("create function public.t_wait() returns int language plpgsql volatile "
                                       "as $$ begin perform pg_advisory_xact_lock_shared(")
                           + kLock + "); return 1; end $$;"))
            << db.last_error;
        mailbox = (fs::temp_directory_path() / (db_name + "-mail")).string();
        folder = (fs::temp_directory_path() / (db_name + "-XXXXXX")).string();
        ASSERT_NE(::mkdtemp(folder.data()), nullptr);
        // The front proxy's workers run as another user when the test runs as root.
        fs::permissions(folder, fs::perms::others_exec | fs::perms::group_exec, fs::perm_options::add);
        const std::string socket = folder + "/gateway.sock";
        // The waits are long enough never to end a call the test holds back on a slow machine.
        ASSERT_EQ(start_gateway(db_name, mailbox,
                                {"--socket", socket, "--threads", "16", "--pool-size", "1", "--auth-pool-size", "1",
                                 "--pool-queue", "1", "--pool-wait-ms", "60000", "--statement-timeout-ms", "60000"},
                                pid),
                  socket);
        base = "unix:" + socket;
    }

    static void TearDownTestSuite()
    {
        stop_gateway(pid);
        drop_scratch_database(db_name);
        fs::remove_all(folder);
        fs::remove_all(mailbox);
    }

    static inline std::string db_name, mailbox, folder, base;
    static inline pid_t pid = -1;
};

void expect_refused_for_overload(const Reply &r, const std::string &where)
{
    EXPECT_EQ(r.status, 503) << where << ": " << r.body;
    EXPECT_EQ(r.header("Retry-After"), "1") << where;
    const json body = r.json_body();
    ASSERT_TRUE(body.is_object()) << where << ": " << r.body;
    EXPECT_EQ(body.value("code", ""), "PGRST003") << where << ": " << r.body;
    EXPECT_NE(body.value("message", "").find("busy"), std::string::npos) << where << ": " << r.body;
    EXPECT_TRUE(body.contains("details") && body.contains("hint")) << where << ": " << r.body;
}

} // namespace

TEST_F(Overload, CallsBeyondTheLineAreRefusedAtOnceAndTheRestAnswered)
{
    const Account account = confirmed_account("overload", "first-password", base);
    LoneProxy proxy(1000, 1000, base.substr(5));

    std::mutex mutex;
    std::vector<Reply> replies;
    std::vector<std::thread> callers;
    // Should a check fail early: the holder goes first, releasing the lock, and the callers end.
    struct Joined {
        std::vector<std::thread> &threads;
        ~Joined()
        {
            for (auto &t : threads)
                if (t.joinable())
                    t.join();
        }
    } joined{callers};
    Db holder(db_name);
    ASSERT_TRUE(holder.run(std::string("select pg_advisory_lock(") + kLock + ")")) << holder.last_error;

    // More calls at once than the gateway has threads: before any bound, they all queued.
    constexpr std::size_t kCalls = 24;
    for (std::size_t i = 0; i < kCalls; ++i)
        callers.emplace_back([&] {
            Reply r = send({.path = "/rest/v1/rpc/t_wait", .body = "{}"}, base);
            std::lock_guard lock(mutex);
            replies.push_back(r);
        });
    const auto answered = [&] {
        std::lock_guard lock(mutex);
        return replies.size();
    };
    const auto waiting_on_lock = [&] {
        return holder.value("select count(*) from pg_stat_activity where datname = $1 and wait_event = 'advisory'",
                            {db_name});
    };

    // One call holds the connection (waiting on the lock), one waits for it, every other is answered.
    EXPECT_TRUE(eventually([&] { return answered() == kCalls - 2 && waiting_on_lock() == "1"; }))
        << answered() << " answered, " << waiting_on_lock().value_or("?") << " on the lock";
    {
        std::lock_guard lock(mutex);
        for (const Reply &r : replies)
            expect_refused_for_overload(r, "straight");
    }
    // The proxy hands the refusal on as it is; the auth service's own pool still signs in.
    expect_refused_for_overload(send({.path = "/rest/v1/rpc/t_wait", .body = "{}"}, proxy.base()), "through nginx");
    int status = 0;
    const json session = sign_in(account.email, account.password, &status, base);
    EXPECT_EQ(status, 200) << session.dump();
    EXPECT_EQ(answered(), kCalls - 2) << "a call let in was answered before the lock was released";

    ASSERT_TRUE(holder.run(std::string("select pg_advisory_unlock(") + kLock + ")")) << holder.last_error;
    for (auto &caller : callers)
        caller.join();
    std::lock_guard lock(mutex);
    std::size_t served = 0;
    for (const Reply &r : replies)
        if (r.status == 200) {
            EXPECT_EQ(r.body, "1");
            ++served;
        }
    EXPECT_EQ(served, 2u);
    Reply after = send({.path = "/rest/v1/rpc/t_wait", .body = "{}"}, proxy.base());
    EXPECT_EQ(after.status, 200) << after.body;
}
