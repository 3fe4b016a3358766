// The backend on several nodes, on a stack of its own with one hot standby and two gateways
// (TALLYRA_REPLICAS=1, TALLYRA_GATEWAYS=2): read-only calls are answered by the standby, a write made
// through one gateway is read back through the other, losing the standby and a gateway under load
// loses no read, and a publication reaches the standby and every gateway's kept answers together.
#include <gtest/gtest.h>

#include "gateway_test_support.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>

using namespace gwtest;

namespace {

std::string stack_file(const std::string &name)
{
    return std::string(std::getenv("TALLYRA_STACK_DIR")) + "/" + name;
}

std::string file_text(const std::string &path)
{
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Db standby()
{
    return Db("", env("TALLYRA_REPLICA1_HOST"), env("TALLYRA_REPLICA1_PORT"));
}

// Waits up to a minute for `done`: a node's statistics and replay take their time.
bool within_a_minute(const std::function<bool()> &done)
{
    for (int i = 0; i < 3000; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

long long answers_version(Db &db)
{
    return std::stoll(db.value("select version from tallyra.answers_version").value_or("-1"));
}

// The answers version an ETag names ("<version>-<hash>", weak when the proxy compressed the answer).
long long tagged_version(std::string tag)
{
    if (tag.rfind("W/", 0) == 0) tag.erase(0, 2);
    return tag.size() > 1 ? std::atoll(tag.c_str() + 1) : -1;
}

// Replay on the standby stands still until the object goes.
class ReplayPaused {
public:
    explicit ReplayPaused(Db &db) : db_(db) { EXPECT_TRUE(db_.run("select pg_wal_replay_pause()")) << db_.last_error; }
    ~ReplayPaused() { db_.run("select pg_wal_replay_resume()"); }

private:
    Db &db_;
};

// Every process of a PostgreSQL node: they work in its data folder.
std::vector<pid_t> postgres_processes(const std::string &node)
{
    const std::string data = std::filesystem::canonical(stack_file(node)).string() + "/data";
    std::vector<pid_t> processes;
    for (const auto &entry : std::filesystem::directory_iterator("/proc")) {
        std::error_code error;
        if (std::filesystem::read_symlink(entry.path() / "cwd", error).string() == data)
            processes.push_back(std::atoi(entry.path().filename().c_str()));
    }
    return processes;
}

int stack(const std::string &command)
{
    return std::system((TALLYRA_SOURCE_DIR "/server/stack " + command + " >'" + stack_file("test-stack.out")
                        + "' 2>&1").c_str());
}

class Replicas : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(env("TALLYRA_REPLICAS"), "1");
        ASSERT_EQ(env("TALLYRA_GATEWAYS"), "2");
        token = user_token("00000000-0000-4000-8000-000000000001", 7200);
    }

    Reply read(const std::string &name, const std::string &body, const std::string &base = "")
    {
        return send({.path = "/rest/v1/rpc/" + name, .body = body, .bearer = token}, base);
    }

    std::string token;
    const std::string gateway[2] = {direct_base(), "unix:" + env("TALLYRA_GATEWAY2_SOCKET")};
};

TEST_F(Replicas, ReadOnlyCallsAreAnsweredByTheStandby)
{
    Db primary, replica = standby();
    // Calls of functions are counted only while track_functions says so; the gateways' sessions read
    // the setting again before their next call.
    for (Db *db : {&primary, &replica})
        ASSERT_TRUE(db->run("alter system set track_functions = 'pl'") && db->run("select pg_reload_conf()"))
            << db->last_error;
    auto calls = [](Db &db) {
        return std::stoll(db.value("select coalesce(sum(calls), 0) from pg_stat_user_functions "
                                   "where funcname = 'get_student_data'")
                              .value_or("0"));
    };
    const long long on_primary = calls(primary), on_standby = calls(replica);
    constexpr int kReads = 40;
    for (int i = 0; i < kReads; ++i)
        ASSERT_EQ(read("get_student_data", R"({"htno_input":160121733001})").status, 200);
    // A session reports what it counted a moment after its call.
    EXPECT_TRUE(within_a_minute([&] { return calls(replica) - on_standby >= kReads; }))
        << "the standby ran " << calls(replica) - on_standby << " of " << kReads << " calls";
    EXPECT_EQ(calls(primary), on_primary) << "the primary ran calls the standby should have";
}

// Replay on the standby is paused, so whatever is read there is what the primary had before.
TEST_F(Replicas, AWriteThroughOneGatewayIsReadBackThroughTheOther)
{
    Db replica = standby();
    ReplayPaused paused(replica);
    Account account = confirmed_account("replicas", "first-password", gateway[0]);
    int status = 0;
    const json session = sign_in(account.email, account.password, &status, gateway[1]);
    ASSERT_EQ(status, 200) << session.dump();
    const std::string bearer = session.value("access_token", "");
    const std::string uid = json{{"uid", account.id}}.dump();
    Reply prepared = send({.path = "/functions/v1/update_source", .body = uid, .bearer = bearer}, gateway[0]);
    ASSERT_EQ(prepared.status, 200) << prepared.body;
    Reply real = send({.path = "/rest/v1/rpc/check_x_real", .body = uid, .bearer = bearer}, gateway[1]);
    EXPECT_EQ(real.status, 200) << real.body;
    EXPECT_EQ(real.body, "true") << "a user's own write is read back on the primary";
}

// While the standby has not replayed a publication, both gateways answer as of the version before it,
// a kept answer included, never under the primary's newer version; once it has, neither serves what it
// kept from before.
TEST_F(Replicas, APublicationReachesTheStandbyAndRetiresEveryGatewaysKeptAnswers)
{
    Db primary, replica = standby();
    const std::string ranking = "studentranking_py";
    const std::string args = R"({"year_input":"2021","performance_status":"Pass","gpa_status":"Sem1"})";
    const long long before = answers_version(primary);
    ASSERT_TRUE(within_a_minute([&] { return answers_version(replica) == before; }));
    std::string answer;
    for (const std::string &base : gateway)
        for (int i = 0; i < 2; ++i) { // made, then kept
            Reply r = read(ranking, args, base);
            ASSERT_EQ(r.status, 200) << r.body;
            EXPECT_EQ(tagged_version(r.header("ETag")), before);
            EXPECT_GT(r.body.size(), 64u * 1024) << "too small an answer to be kept";
            answer = r.body;
        }

    std::atomic<int> published = -1;
    std::thread publication;
    {
        ReplayPaused paused(replica);
        const std::string errors = stack_file("publication-errors");
        publication = std::thread([&] {
            const std::string command = "PGHOST='" + env("TALLYRA_PG_HOST") + "' PGPORT=" + env("TALLYRA_PG_PORT")
                                        + " PGUSER=" + env("TALLYRA_PG_USER") + " PGDATABASE=" + env("TALLYRA_PG_DB")
                                        + " " TALLYRA_SOURCE_DIR "/server/datagen/import publish 2021 >/dev/null 2>'"
                                        + errors + "'";
            published = std::system(command.c_str());
        });
        // The switch has committed on the primary; the old slices wait for the standby's readers.
        ASSERT_TRUE(within_a_minute([&] { return answers_version(primary) == before + 1; }));
        for (const std::string &base : gateway) {
            Reply r = read(ranking, args, base);
            EXPECT_EQ(r.status, 200) << r.body;
            EXPECT_EQ(tagged_version(r.header("ETag")), before) << "an answer newer than the standby";
            EXPECT_EQ(r.body, answer);
        }
    }
    EXPECT_TRUE(within_a_minute([&] { return answers_version(replica) == before + 1; }));
    for (const std::string &base : gateway) {
        Reply r = read(ranking, args, base);
        EXPECT_EQ(r.status, 200) << r.body;
        EXPECT_EQ(tagged_version(r.header("ETag")), before + 1) << "an answer kept from before the publication";
        EXPECT_EQ(r.body, answer) << "the same results give the same answer";
    }
    publication.join();
    EXPECT_EQ(published, 0) << file_text(stack_file("publication-errors"));
}

// Readers through the proxy while the standby dies and then a gateway, each with reads in progress: not
// one read fails. `start` then brings back these two alone.
TEST_F(Replicas, NoReadFailsWhenTheStandbyAndAGatewayDie)
{
    const std::vector<std::pair<std::string, std::string>> calls = {
        {"get_student_data", R"({"htno_input":160121733001})"},
        {"fetch_ycd", "{}"},
        {"departmentranking_y", R"({"year_input":"2021","gpa_status":"CGPA"})"},
        {"studentranking_py", R"({"year_input":"2021","performance_status":"Pass","gpa_status":"CGPA"})"}};
    constexpr int kReaders = 4;
    std::atomic<bool> stop = false;
    std::atomic<int> reads = 0;
    // When each reader's call in progress began (0: none), in milliseconds of the steady clock.
    std::atomic<long long> calling_since[kReaders] = {};
    auto now_ms = [] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    };
    std::mutex failures_mutex;
    std::vector<std::string> failures;
    std::vector<std::thread> readers;
    for (int t = 0; t < kReaders; ++t)
        readers.emplace_back([&, t] {
            httplib::Client client(env("TALLYRA_URL"));
            client.set_keep_alive(true);
            const httplib::Headers headers = {{"apikey", env("TALLYRA_ANON_KEY")}, {"Authorization", "Bearer " + token}};
            for (std::size_t i = t; !stop; ++i) {
                const auto &[name, body] = calls[i % calls.size()];
                calling_since[t] = now_ms();
                auto r = client.Post("/rest/v1/rpc/" + name, headers, body, "application/json");
                calling_since[t] = 0;
                ++reads;
                if (!r || r->status != 200) {
                    std::lock_guard lock(failures_mutex);
                    failures.push_back(name + ": " + (r ? std::to_string(r->status) + " " + r->body.substr(0, 200)
                                                        : httplib::to_string(r.error())));
                }
            }
        });
    auto reads_go_on = [&] {
        const int from = reads;
        return within_a_minute([&] { return reads >= from + 100; });
    };
    // A node dies with reads in its hands: it is stopped first, and killed (every process at once, none
    // of them told, as when its host goes) once a read has waited on it for a second, far longer than
    // any read takes.
    auto die_holding_a_read = [&](const std::vector<pid_t> &processes) {
        for (pid_t p : processes)
            ::kill(p, SIGSTOP);
        EXPECT_TRUE(within_a_minute([&] {
            return std::any_of(std::begin(calling_since), std::end(calling_since), [&](const auto &since) {
                const long long begun = since;
                return begun > 0 && now_ms() - begun > 1000;
            });
        })) << "no read waited on the stopped node";
        for (pid_t p : processes)
            ::kill(p, SIGKILL);
    };

    const std::string postmaster = file_text(std::filesystem::canonical(stack_file("replica1")).string()
                                             + "/data/postmaster.pid");
    const std::string primary = file_text(std::filesystem::canonical(stack_file("pg")).string() + "/data/postmaster.pid");
    const std::string first_gateway = file_text(stack_file("gateway.pid"));
    EXPECT_TRUE(reads_go_on());
    die_holding_a_read(postgres_processes("replica1"));
    EXPECT_TRUE(reads_go_on());
    const pid_t second_gateway = std::stoi(file_text(stack_file("gateway2.pid")));
    die_holding_a_read({second_gateway});
    EXPECT_TRUE(reads_go_on());
    stop = true;
    for (auto &reader : readers)
        reader.join();
    EXPECT_EQ(failures.size(), 0u) << failures.size() << " of " << reads << " reads failed, e.g. "
                                   << (failures.empty() ? "" : failures.front());

    EXPECT_NE(stack("status"), 0) << "status notices the nodes that died";
    const std::string status = file_text(stack_file("test-stack.out"));
    EXPECT_NE(status.find("replica1: stopped"), std::string::npos) << status;
    EXPECT_NE(status.find("gateway2: stopped"), std::string::npos) << status;
    ASSERT_EQ(stack("start"), 0) << file_text(stack_file("test-stack.out"));
    EXPECT_EQ(stack("status"), 0) << file_text(stack_file("test-stack.out"));
    EXPECT_NE(file_text(std::filesystem::canonical(stack_file("replica1")).string() + "/data/postmaster.pid"),
              postmaster);
    EXPECT_NE(file_text(stack_file("gateway2.pid")), std::to_string(second_gateway) + "\n");
    EXPECT_EQ(file_text(std::filesystem::canonical(stack_file("pg")).string() + "/data/postmaster.pid"), primary)
        << "the primary was left alone";
    EXPECT_EQ(file_text(stack_file("gateway.pid")), first_gateway) << "the first gateway was left alone";
    // The standby answers again: it has caught up with the primary.
    Db db, replica = standby();
    EXPECT_TRUE(within_a_minute([&] { return answers_version(replica) == answers_version(db); }));
}

// Stop ends every node, whatever the environment says of the topology; start brings them all back, the
// standby streaming from the primary even when the primary moved to another port. Last: it moves the
// primary, which the other tests' connections name.
TEST_F(Replicas, StopEndsEveryNodeAndStartBringsThemBack)
{
    const pid_t gateways[] = {std::stoi(file_text(stack_file("gateway.pid"))),
                              std::stoi(file_text(stack_file("gateway2.pid")))};
    const pid_t proxy = std::stoi(file_text(std::filesystem::canonical(stack_file("proxy")).string() + "/nginx.pid"));
    ASSERT_FALSE(postgres_processes("replica1").empty());
    ::unsetenv("TALLYRA_REPLICAS");
    ::unsetenv("TALLYRA_GATEWAYS");
    ASSERT_EQ(stack("stop"), 0) << file_text(stack_file("test-stack.out"));
    EXPECT_TRUE(postgres_processes("pg").empty());
    EXPECT_TRUE(postgres_processes("replica1").empty());
    for (pid_t p : {gateways[0], gateways[1], proxy})
        EXPECT_TRUE(eventually([p] { return ::kill(p, 0) != 0; })) << "process " << p << " still runs";
    std::filesystem::remove(stack_file("pg.port")); // an automatic port is chosen afresh
    ASSERT_EQ(stack("start"), 0) << file_text(stack_file("test-stack.out"));
    EXPECT_NE(file_text(stack_file("pg.port")), env("TALLYRA_PG_PORT") + "\n") << "the primary did not move";
    EXPECT_EQ(stack("status"), 0) << file_text(stack_file("test-stack.out"));
    EXPECT_NE(file_text(stack_file("test-stack.out")).find("replica1: running on port " + env("TALLYRA_REPLICA1_PORT")
                                                           + ", streaming"),
              std::string::npos);
    EXPECT_NE(file_text(stack_file("test-stack.out")).find("gateway2: running"), std::string::npos);
}

} // namespace
