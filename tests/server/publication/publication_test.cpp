// Publications under readers, on a stack of its own (should its PostgreSQL crash, no other suite's
// calls go down with it). The results of one exam are imported and published again and again,
// alternating between two versions of the exam, while readers call every list procedure through the
// proxy. Every answer must be the one published before or after the switch, whole, under the ETag of
// the version that made it; no read may fail and no PostgreSQL backend may crash.
//
// TALLYRA_TEST_PUBLICATIONS sets the number of publications (default 10).
#include <gtest/gtest.h>

#include "gateway_test_support.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

using namespace gwtest;

namespace {

constexpr int kReaders = 6;

int publication_count()
{
    const char *value = std::getenv("TALLYRA_TEST_PUBLICATIONS");
    const int n = value ? std::atoi(value) : 10;
    return n < 2 ? 2 : n + n % 2; // even: the run ends where it began
}

std::string read_file(const std::string &path)
{
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// server/datagen/import with the stack's connection settings; its error output goes to `errors`.
int import(const std::string &arguments, const std::string &errors)
{
    const std::string command = "PGHOST='" + env("TALLYRA_PG_HOST") + "' PGPORT=" + env("TALLYRA_PG_PORT")
                                + " PGUSER=" + env("TALLYRA_PG_USER") + " PGDATABASE=" + env("TALLYRA_PG_DB")
                                + " " TALLYRA_SOURCE_DIR "/server/datagen/import " + arguments + " >/dev/null 2>'"
                                + errors + "'";
    return std::system(command.c_str());
}

struct Call {
    std::string name;
    std::string body;
};

// Every list procedure, the record of the year's best student and the lookup list, for 2021 and its
// seventh semester (the exam that changes) or overall.
std::vector<Call> calls(const std::string &college)
{
    const json y = {{"year_input", "2021"}};
    auto with = [&](json extra) {
        json body = y;
        body.update(extra);
        return body.dump();
    };
    const json c = {{"college_name_param", college}}, d = {{"department_name_param", "CSE"}};
    std::vector<Call> out = {
        {"get_student_data", R"({"htno_input":160121733001})"},
        {"fetch_ycd", "{}"},
        {"collegeranking_y", with({{"gpa_status", "CGPA"}})},
        {"collegeranking_yd", with({{"dept_name", "CSE"}, {"gpa_status", "Sem7"}})},
        {"departmentranking_y", with({{"gpa_status", "Sem7"}})},
        {"departmentranking_yc", with({{"college_name_param", college}, {"gpa_status", "CGPA"}})},
        {"semesterranking_y", with(json::object())},
        {"semesterranking_yc", with({{"college_name_input", college}})},
        {"semesterranking_yd", with({{"department_name", "CSE"}})},
        {"semesterranking_ycd", with({{"college_name_input", college}, {"department_name", "CSE"}})},
        {"studentbody_y", with(json::object())},
        {"studentbody_yc", with({{"college_name_input", college}})},
        {"studentbody_yd", with({{"department_name", "CSE"}})},
        {"studentbody_ycd", with({{"college_name_input", college}, {"department_name", "CSE"}})},
    };
    for (const char *status : {"Pass", "Fail"})
        for (const char *gpa : {"CGPA", "Sem7"}) {
            const json p = {{"performance_status", status}, {"gpa_status", gpa}};
            out.push_back({"studentranking_py", with(p)});
            json pc = p, pd = p, pcd = p;
            pc.update(c);
            pd.update(d);
            pcd.update(c);
            pcd.update(d);
            out.push_back({"studentranking_pyc", with(pc)});
            out.push_back({"studentranking_pyd", with(pd)});
            out.push_back({"studentranking_pycd", with(pcd)});
        }
    const json s = {{"sem_status", "Sem7"}};
    json sc = s, sd = s, scd = s;
    sc.update(c);
    sd.update(d);
    scd.update(c);
    scd.update(d);
    for (const auto &[name, extra] : std::vector<std::pair<std::string, json>>{
             {"subjectanalytics_y", s}, {"subjectanalytics_yc", sc}, {"subjectanalytics_yd", sd},
             {"subjectanalytics_ycd", scd}})
        out.push_back({name, with(extra)});
    return out;
}

// The answers version an ETag names ("<version>-<hash>", weak when the proxy compressed the answer).
long long tagged_version(std::string tag)
{
    if (tag.rfind("W/", 0) == 0) tag.erase(0, 2);
    return tag.size() > 1 ? std::atoll(tag.c_str() + 1) : -1;
}

class Publications : public ::testing::Test {
protected:
    void SetUp() override
    {
        token = user_token("00000000-0000-4000-8000-000000000001", 7200);
        const auto name = db.value("select name from tallyra.college where code = '1601'");
        ASSERT_TRUE(name);
        list = calls(*name);

        // The seventh semester of 2021 as it is now, and the same with every S and A swapped.
        const auto rows = db.value(
            "select string_agg(st.htno || ',' || s.subcode || ',' || r.grade::text, E'\\n' order by st.htno, s.subcode) "
            "from tallyra.result r join tallyra.exam e on e.id = r.exam_id join tallyra.student st on st.id = r.student_id "
            "join tallyra.subject s on s.id = r.subject_id where e.year = 2021 and e.semester = 7");
        ASSERT_TRUE(rows);
        std::ofstream a(exam[0]), b(exam[1]);
        a << "htno,subcode,grade\n" << *rows << '\n';
        b << "htno,subcode,grade\n";
        std::istringstream lines(*rows);
        for (std::string line; std::getline(lines, line);) {
            const std::size_t comma = line.rfind(',') + 1;
            const std::string grade = line.substr(comma);
            b << line.substr(0, comma) << (grade == "S" ? "A" : grade == "A" ? "S" : grade) << '\n';
        }
    }

    Reply ask(httplib::Client &client, const Call &call, const std::string &if_none_match = "")
    {
        httplib::Headers headers = {{"apikey", env("TALLYRA_ANON_KEY")}, {"Authorization", "Bearer " + token}};
        if (!if_none_match.empty()) headers.emplace("If-None-Match", if_none_match);
        Reply reply;
        if (auto r = client.Post("/rest/v1/rpc/" + call.name, headers, call.body, "application/json")) {
            reply.status = r->status;
            reply.body = r->body;
            reply.headers = r->headers;
        }
        return reply;
    }

    // Each call's answer now, all under one version (returned); fails the test otherwise.
    long long answers(std::vector<std::string> &out)
    {
        httplib::Client client(env("TALLYRA_URL"));
        out.clear();
        long long version = -1;
        for (const Call &call : list) {
            Reply r = ask(client, call);
            EXPECT_EQ(r.status, 200) << call.name << ": " << r.body;
            const long long v = tagged_version(r.header("ETag"));
            EXPECT_TRUE(version < 0 || v == version) << call.name << " answered under another version";
            version = v;
            out.push_back(r.body);
        }
        return version;
    }

    long long version() { return std::stoll(db.value("select version from tallyra.answers_version").value_or("-1")); }

    // Imports the results of state 0 (as they were) or 1 (swapped).
    void import_exam(int state)
    {
        ASSERT_EQ(import("results 2021 7 '" + exam[state] + "'", errors), 0) << read_file(errors);
    }
    void publish()
    {
        ASSERT_EQ(import("publish", errors), 0) << read_file(errors);
        EXPECT_EQ(read_file(errors), "") << "every old slice is retired";
    }

    Db db;
    std::string token;
    std::vector<Call> list;
    const std::string dir = std::getenv("TALLYRA_STACK_DIR") ? std::getenv("TALLYRA_STACK_DIR") : ".";
    const std::string exam[2] = {dir + "/exam-a.csv", dir + "/exam-b.csv"};
    const std::string errors = dir + "/import-errors";
};

// What clients hold stays valid until a publication: a results import moves no version and changes no
// answer (nor tells anyone that it happened); its publication moves the version on by one.
TEST_F(Publications, OnlyAPublicationMovesTheAnswersVersion)
{
    std::vector<std::string> before, after;
    const long long base = answers(before);
    EXPECT_EQ(version(), base);
    import_exam(1);
    EXPECT_EQ(version(), base) << "an import moves nothing until it is published";
    EXPECT_EQ(answers(after), base);
    EXPECT_EQ(after, before) << "an import changes no answer until it is published";
    publish();
    EXPECT_EQ(version(), base + 1);
    EXPECT_EQ(answers(after), base + 1);
    EXPECT_NE(after, before);
    import_exam(0);
    publish();
    EXPECT_EQ(version(), base + 2);
    EXPECT_EQ(answers(after), base + 2);
    EXPECT_EQ(after, before) << "the same results give the same answers";
}

TEST_F(Publications, ReadersGetTheOldOrTheNewAnswerWholeUnderItsOwnTag)
{
    const std::string backend = db.value("select pg_backend_pid()::text").value_or("");
    const std::string serverLog = dir + "/pg/server.log";
    const std::size_t logBefore = read_file(serverLog).size();

    // The verified answers of both states, each read at rest and once again after publishing it anew.
    std::vector<std::string> expected[2], again;
    std::map<long long, int> state_of; // answers version -> state published under it
    state_of[answers(expected[0])] = 0;
    import_exam(1);
    publish();
    state_of[answers(expected[1])] = 1;
    import_exam(0);
    publish();
    state_of[answers(again)] = 0;
    EXPECT_EQ(again, expected[0]);
    int changed = 0;
    for (std::size_t i = 0; i < list.size(); ++i)
        changed += expected[0][i] != expected[1][i];
    EXPECT_GT(changed, int(list.size()) / 2) << "most answers differ between the two exams";
    ASSERT_FALSE(HasFailure());

    // What each reader saw: the call, the version its tag named, and whose answer it was (a bit per
    // state: some answers are alike in both). Judged once every version is known.
    struct Seen {
        std::size_t call;
        long long version;
        unsigned states;
        std::string what;
    };
    std::atomic<bool> publishing = true;
    std::atomic<int> reads = 0, revalidated = 0;
    std::mutex seenMutex;
    std::vector<Seen> seen;
    std::vector<std::string> failures;
    auto states_of_answer = [&](std::size_t k, const std::string &body) {
        return unsigned(body == expected[0][k]) | unsigned(body == expected[1][k]) << 1;
    };
    std::vector<std::thread> readers;
    for (int t = 0; t < kReaders; ++t)
        readers.emplace_back([&, t] {
            httplib::Client client(env("TALLYRA_URL"));
            client.set_keep_alive(true);
            std::vector<std::pair<std::string, std::string>> held(list.size()); // tag, answer: as the app keeps them
            // Once publishing ends, a whole round at rest and a whole round revalidating it follow, so
            // every reader revalidates tags that are still current however slow its rounds were.
            const std::size_t n = list.size();
            std::size_t end = SIZE_MAX;
            for (std::size_t i = t; i < end; ++i) {
                if (end == SIZE_MAX && !publishing) {
                    const std::size_t round = i / n;
                    end = (round + (round % 2 ? 1 : 2) + 2) * n;
                }
                const std::size_t k = i % n;
                // Every other round revalidates what the reader holds.
                const bool revalidate = !held[k].first.empty() && (i / n) % 2;
                Reply r = ask(client, list[k], revalidate ? held[k].first : "");
                ++reads;
                const std::string tag = r.header("ETag");
                std::lock_guard lock(seenMutex);
                if (r.status == 304 && revalidate) {
                    ++revalidated;
                    seen.push_back({k, tagged_version(tag), states_of_answer(k, held[k].second),
                                    list[k].name + ": 304 under " + tag});
                } else if (r.status != 200 || tag.empty()) {
                    failures.push_back(list[k].name + ": " + std::to_string(r.status) + " " + r.body.substr(0, 200));
                } else {
                    seen.push_back({k, tagged_version(tag), states_of_answer(k, r.body),
                                    list[k].name + " under " + tag + ": " + r.body.substr(0, 300)});
                    held[k] = {tag, r.body};
                }
            }
        });

    const int n = publication_count();
    for (int i = 1; i <= n && !HasFailure(); ++i) {
        import_exam(i % 2);
        state_of.emplace(version(), 1 - i % 2); // an import that moved the version left the answers as they were
        publish();
        state_of[version()] = i % 2;
    }
    publishing = false;
    for (auto &t : readers)
        t.join();

    int neither = 0, mislabelled = 0;
    std::string firstNeither, firstMislabelled;
    for (const Seen &s : seen) {
        const auto published = state_of.find(s.version);
        if (s.states == 0) {
            if (!neither++) firstNeither = s.what;
        } else if (published == state_of.end() || !(s.states >> published->second & 1u)) {
            if (!mislabelled++) firstMislabelled = s.what;
        }
    }
    std::cout << n << " publications under " << kReaders << " readers: " << reads << " reads (" << revalidated
              << " revalidated), " << failures.size() << " failed, " << neither << " neither old nor new, "
              << mislabelled << " under another version's tag\n";
    EXPECT_GT(reads, n * kReaders);
    EXPECT_GT(revalidated, 0);
    EXPECT_EQ(failures.size(), 0u) << (failures.empty() ? "" : failures.front());
    EXPECT_EQ(neither, 0) << "answers that are neither the old nor the new one, e.g. " << firstNeither;
    EXPECT_EQ(mislabelled, 0) << "answers under the tag of another version, e.g. " << firstMislabelled;
    // Every retired slice is gone, leaves and all.
    EXPECT_EQ(db.value("select count(*) from tallyra.slice where id not in (select slice from tallyra.live_slice)"),
              "0");
    EXPECT_EQ(db.value("select count(*) from pg_class where relnamespace = 'tallyra'::regnamespace "
                       "and relkind = 'r' and relname ~ '_s[0-9]+$'"),
              db.value("select (count(*) * cardinality(tallyra.derived_tables()))::text from tallyra.live_slice"));

    // No backend crashed: the postmaster would have ended every session, this one too.
    EXPECT_EQ(db.value("select pg_backend_pid()::text").value_or(""), backend) << "the database restarted";
    const std::string log = read_file(serverLog).substr(logBefore);
    EXPECT_EQ(log.find("terminated by signal"), std::string::npos) << log.substr(0, 2000);
}

} // namespace
