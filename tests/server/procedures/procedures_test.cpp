// The remote procedures against the test stack's database, called the way the
// gateway calls them: inside a transaction, as role anon or authenticated, with
// the verified token's claims in request.jwt.claims. Works on the demo data.

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

using json = nlohmann::ordered_json;

namespace {

// Demo fixtures (server/README.md lists them).
const std::string kTopper = "160121733001";
const std::string kTopperTwin = "160121733005";
const std::string kBacklogs = "160121733002";
const std::string kDetained = "160121733003";
const std::string kMalpractice = "160121733004";
const std::string kNamelessCollege = "169921733001";
const std::string kLateral = "160122733301";
const std::string kNothingPublished = "160125733001";
const std::string kSmallDepartment = "160123790001";

std::map<std::string, std::string> stackEnv()
{
    const char *dir = std::getenv("TALLYRA_STACK_DIR");
    std::map<std::string, std::string> env;
    if (!dir)
        return env;
    std::ifstream in(std::string(dir) + "/stack.env");
    for (std::string line; std::getline(in, line);) {
        const auto eq = line.find('=');
        if (eq != std::string::npos)
            env[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return env;
}

struct Result {
    bool ok = false;
    std::string sqlstate;
    std::string message;
    std::vector<std::vector<std::optional<std::string>>> rows;

    std::optional<std::string> value() const { return rows.empty() || rows[0].empty() ? std::nullopt : rows[0][0]; }
    json jsonValue() const
    {
        const auto v = value();
        return v ? json::parse(*v) : json();
    }
};

class Connection {
public:
    Connection()
    {
        const auto env = stackEnv();
        auto get = [&](const char *key) {
            const auto it = env.find(key);
            return it == env.end() ? std::string() : it->second;
        };
        const std::string conninfo = "host='" + get("TALLYRA_PG_HOST") + "' port='" + get("TALLYRA_PG_PORT")
                                     + "' dbname='" + get("TALLYRA_PG_DB") + "' user='" + get("TALLYRA_PG_USER") + "'";
        conn_ = PQconnectdb(conninfo.c_str());
    }
    ~Connection() { PQfinish(conn_); }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    bool ok() const { return PQstatus(conn_) == CONNECTION_OK; }
    std::string error() const { return PQerrorMessage(conn_); }

    Result exec(const std::string &sql, const std::vector<std::string> &params = {})
    {
        std::vector<const char *> values;
        for (const auto &p : params)
            values.push_back(p.c_str());
        PGresult *r = PQexecParams(conn_, sql.c_str(), int(values.size()), nullptr, values.data(), nullptr, nullptr, 0);
        Result out;
        const auto status = PQresultStatus(r);
        out.ok = status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK;
        if (!out.ok) {
            const char *state = PQresultErrorField(r, PG_DIAG_SQLSTATE);
            const char *message = PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY);
            out.sqlstate = state ? state : "";
            out.message = message ? message : PQerrorMessage(conn_);
        }
        for (int i = 0; out.ok && i < PQntuples(r); ++i) {
            std::vector<std::optional<std::string>> row;
            for (int j = 0; j < PQnfields(r); ++j)
                row.push_back(PQgetisnull(r, i, j) ? std::nullopt : std::optional<std::string>(PQgetvalue(r, i, j)));
            out.rows.push_back(std::move(row));
        }
        PQclear(r);
        return out;
    }

    // One API request: role and claims apply to this transaction only, as in the gateway.
    Result call(const std::string &role, const std::string &uid, const std::string &sql,
                const std::vector<std::string> &params = {})
    {
        exec("begin");
        json claims = {{"role", role}};
        if (!uid.empty())
            claims["sub"] = uid;
        exec("select set_config('role', $1, true), set_config('request.jwt.claims', $2, true)", {role, claims.dump()});
        Result r = exec(sql, params);
        exec(r.ok ? "commit" : "rollback");
        return r;
    }

private:
    PGconn *conn_ = nullptr;
};

// server/datagen/import with the stack's connection settings, followed by `arguments`.
std::string importCommand(const std::string &arguments)
{
    const auto env = stackEnv();
    return "PGHOST='" + env.at("TALLYRA_PG_HOST") + "' PGPORT=" + env.at("TALLYRA_PG_PORT")
           + " PGUSER=" + env.at("TALLYRA_PG_USER") + " PGDATABASE=" + env.at("TALLYRA_PG_DB")
           + " " TALLYRA_SOURCE_DIR "/server/datagen/import " + arguments;
}

std::vector<std::string> keys(const json &object)
{
    std::vector<std::string> out;
    for (auto it = object.begin(); it != object.end(); ++it)
        out.push_back(it.key());
    return out;
}

class Procedures : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        db = new Connection;
        ASSERT_TRUE(db->ok()) << "no test stack database: " << db->error();
    }
    static void TearDownTestSuite()
    {
        delete db;
        db = nullptr;
    }

    // A fresh user of the auth service, so tests never share counters or rows.
    static std::string newUser()
    {
        static std::mt19937_64 rng(std::random_device{}());
        const Result r = db->exec("insert into auth.users (email) values ($1) returning id",
                                  {"procedures-" + std::to_string(rng()) + "@test.invalid"});
        EXPECT_TRUE(r.ok) << r.message;
        return r.value().value_or("");
    }

    static json record(const std::string &htno)
    {
        const Result r = db->call("authenticated", newUserOnce(), "select public.get_student_data($1::bigint)", {htno});
        EXPECT_TRUE(r.ok) << r.message;
        return r.jsonValue();
    }

    static const std::string &newUserOnce()
    {
        static const std::string uid = newUser();
        return uid;
    }

    static Connection *db;
};
Connection *Procedures::db = nullptr;

TEST_F(Procedures, StudentRecordHasTheDocumentedShapeAndKeyOrder)
{
    const json r = record(kTopper);
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(keys(r), (std::vector<std::string>{"Htno",
                                                 "Name",
                                                 "gender",
                                                 "college_name",
                                                 "department_name",
                                                 "active_year",
                                                 "active_sem",
                                                 "performance",
                                                 "cgpa",
                                                 "total_credits",
                                                 "credits_earned",
                                                 "total_backlogs",
                                                 "cgparank_y",
                                                 "cgparank_yc",
                                                 "cgparank_yd",
                                                 "cgparank_ycd",
                                                 "total_students_y",
                                                 "total_students_yc",
                                                 "total_students_yd",
                                                 "total_students_ycd",
                                                 "semester_data"}));
    EXPECT_EQ(r["Htno"], kTopper);
    EXPECT_TRUE(r["active_year"].is_number_integer());
    EXPECT_TRUE(r["credits_earned"].is_string());
    EXPECT_TRUE(r["total_students_y"].is_number_integer());

    const json &semesters = r["semester_data"];
    ASSERT_TRUE(semesters.is_array());
    ASSERT_FALSE(semesters.empty());
    for (size_t i = 0; i < semesters.size(); ++i)
        EXPECT_EQ(semesters[i]["semester"], int(i + 1)) << "semesters in order";
    const json &sem = semesters[0];
    EXPECT_EQ(keys(sem), (std::vector<std::string>{"semester", "sgpa", "backlogs", "sgparank_y", "sgparank_yc",
                                                   "sgparank_yd", "sgparank_ycd", "subjects"}));
    EXPECT_TRUE(sem["sgpa"].is_string());
    EXPECT_TRUE(sem["backlogs"].is_string());
    const json &subject = sem["subjects"][0];
    EXPECT_EQ(keys(subject), (std::vector<std::string>{"name", "subcode", "credits", "grade", "stats"}));
    EXPECT_EQ(
        keys(subject["stats"]),
        (std::vector<std::string>{"total_appeared", "pass_count", "fail_count", "not_attempted_count", "mal_count",
                                  "det_count", "pass_percentage", "fail_percentage", "not_attempted_percentage",
                                  "mal_percentage", "det_percentage", "gpa_distribution"}));
    EXPECT_EQ(keys(subject["stats"]["gpa_distribution"]),
              (std::vector<std::string>{"S_percentage", "A_percentage", "B_percentage", "C_percentage", "D_percentage",
                                        "E_percentage", "F_percentage", "Ab_percentage", "Unknown_percentage"}));

    EXPECT_TRUE(record("999999999999").is_null()) << "unknown number";
    EXPECT_TRUE(record("-5").is_null()) << "not a hall ticket number";
}

// Every display case the screens define has a named student in the demo data.
TEST_F(Procedures, FixtureStudentsCoverEveryDisplayCase)
{
    const json topper = record(kTopper);
    EXPECT_EQ(topper["performance"], "Passed");
    EXPECT_TRUE(topper["cgpa"].is_string());
    for (const char *k : {"cgparank_y", "cgparank_yc", "cgparank_yd", "cgparank_ycd"})
        EXPECT_TRUE(topper[k].is_string()) << k;
    EXPECT_EQ(topper["credits_earned"], topper["total_credits"].dump()) << "passed everything";
    const json twin = record(kTopperTwin);
    EXPECT_EQ(twin["cgpa"], topper["cgpa"]);
    for (const char *k : {"cgparank_y", "cgparank_yc", "cgparank_yd", "cgparank_ycd"})
        EXPECT_EQ(twin[k], topper[k]) << "a tie shares the rank: " << k;

    const json failed = record(kBacklogs);
    EXPECT_EQ(failed["performance"], "Failed");
    EXPECT_EQ(failed["total_backlogs"], "3");
    EXPECT_TRUE(failed["cgpa"].is_null());
    EXPECT_TRUE(failed["cgparank_y"].is_null());

    auto semester = [](const json &r, int n) {
        for (const json &s : r["semester_data"])
            if (s["semester"] == n)
                return s;
        return json();
    };
    const json detained = record(kDetained);
    EXPECT_EQ(detained["performance"], "Detained");
    EXPECT_TRUE(detained["cgpa"].is_null()) << "CGPA absent";
    EXPECT_EQ(semester(detained, 5)["sgpa"], "X");
    EXPECT_EQ(semester(detained, 5)["backlogs"], "0") << "X without backlogs";
    EXPECT_TRUE(semester(detained, 5)["sgparank_y"].is_null());
    EXPECT_EQ(semester(detained, 5)["subjects"][0]["grade"], "DT");

    const json copied = record(kMalpractice);
    EXPECT_EQ(semester(copied, 3)["sgpa"], "X");
    EXPECT_EQ(semester(copied, 3)["backlogs"], "1") << "X with backlogs";

    EXPECT_TRUE(record(kNamelessCollege)["college_name"].is_null());

    const json lateral = record(kLateral);
    ASSERT_FALSE(lateral["semester_data"].empty());
    EXPECT_EQ(lateral["semester_data"][0]["semester"], 3) << "lateral entries join in the second year";

    const json fresh = record(kNothingPublished);
    EXPECT_TRUE(fresh["semester_data"].is_array());
    EXPECT_TRUE(fresh["semester_data"].empty());
    EXPECT_EQ(fresh["active_sem"], 1);

    const json small = record(kSmallDepartment);
    ASSERT_FALSE(small["semester_data"].empty());
    EXPECT_TRUE(small["semester_data"][0]["subjects"][0]["stats"].empty()) << "too few results for statistics";
    EXPECT_FALSE(topper["semester_data"][0]["subjects"][0]["stats"].empty());
}

// SGPA, CGPA and the four CGPA ranks of one student, worked out here from the raw
// results of his whole enrolment year with the grading rules of server/README.md.
TEST_F(Procedures, TopperFiguresMatchThoseWorkedOutFromRawResults)
{
    const Result raw =
        db->exec("select st.htno, st.college, st.branch, s.semester, (s.credits * 2)::int, r.grade::text "
                 "from tallyra.result r join tallyra.subject s on s.id = r.subject_id "
                 "join tallyra.student st on st.id = r.student_id where st.year = 2021");
    ASSERT_TRUE(raw.ok) << raw.message;
    const std::map<std::string, long> points = {{"S", 10}, {"A", 9}, {"B", 8}, {"C", 7},
                                                {"D", 6},  {"E", 5}, {"F", 0}, {"Ab", 0}};
    struct Sums {
        long weighted = 0, halfCredits = 0; // credits counted in halves (labs carry 1.5)
    };
    struct Student {
        std::string college, branch;
        bool passedAll = true;
        Sums total;
        std::map<int, Sums> semesters;
    };
    std::map<std::string, Student> students;
    for (const auto &row : raw.rows) {
        Student &s = students[*row[0]];
        s.college = *row[1];
        s.branch = *row[2];
        const int sem = std::stoi(*row[3]);
        const long c = std::stol(*row[4]);
        const std::string grade = *row[5];
        const bool passed = points.count(grade) && points.at(grade) >= 5;
        s.passedAll = s.passedAll && passed;
        const long p = points.count(grade) ? points.at(grade) : 0;
        s.total.weighted += p * c;
        s.total.halfCredits += c;
        s.semesters[sem].weighted += p * c;
        s.semesters[sem].halfCredits += c;
    }
    // Hundredths, rounded half up: exact in integers.
    auto hundredths = [](const Sums &s) { return (s.weighted * 200 + s.halfCredits) / (2 * s.halfCredits); };
    auto text = [](long h) {
        char buf[48];
        std::snprintf(buf, sizeof buf, "%ld.%02ld", h / 100, h % 100);
        return std::string(buf);
    };

    const Student &me = students.at(kTopper);
    ASSERT_TRUE(me.passedAll);
    const long myCgpa = hundredths(me.total);
    long above[4] = {0, 0, 0, 0}; // y, yc, yd, ycd
    for (const auto &[htno, s] : students) {
        if (!s.passedAll || hundredths(s.total) <= myCgpa)
            continue;
        above[0]++;
        above[1] += s.college == me.college;
        above[2] += s.branch == me.branch;
        above[3] += s.college == me.college && s.branch == me.branch;
    }

    const json r = record(kTopper);
    EXPECT_EQ(r["cgpa"], text(myCgpa));
    EXPECT_EQ(r["cgparank_y"], std::to_string(above[0] + 1));
    EXPECT_EQ(r["cgparank_yc"], std::to_string(above[1] + 1));
    EXPECT_EQ(r["cgparank_yd"], std::to_string(above[2] + 1));
    EXPECT_EQ(r["cgparank_ycd"], std::to_string(above[3] + 1));
    ASSERT_EQ(r["semester_data"].size(), me.semesters.size());
    for (const json &sem : r["semester_data"])
        EXPECT_EQ(sem["sgpa"], text(hundredths(me.semesters.at(sem["semester"].get<int>()))))
            << "semester " << sem["semester"];

    const Result sizes =
        db->exec("select count(*), count(*) filter (where college = $1), count(*) filter (where branch = $2), "
                 "count(*) filter (where college = $1 and branch = $2) from tallyra.student where year = 2021",
                 {me.college, me.branch});
    ASSERT_TRUE(sizes.ok);
    EXPECT_EQ(r["total_students_y"].dump(), *sizes.rows[0][0]);
    EXPECT_EQ(r["total_students_yc"].dump(), *sizes.rows[0][1]);
    EXPECT_EQ(r["total_students_yd"].dump(), *sizes.rows[0][2]);
    EXPECT_EQ(r["total_students_ycd"].dump(), *sizes.rows[0][3]);
}

TEST_F(Procedures, LookupListsAreOrderedAndConsistent)
{
    const std::string uid;
    const json years = db->call("anon", uid, "select public.fetch_enrollment_years()").jsonValue();
    ASSERT_TRUE(years.is_array());
    ASSERT_GE(years.size(), 2u);
    for (size_t i = 1; i < years.size(); ++i)
        EXPECT_LT(years[i - 1].get<std::string>(), years[i].get<std::string>());

    const json yc = db->call("anon", uid, "select public.fetch_yc()").jsonValue();
    const json yd = db->call("anon", uid, "select public.fetch_yd()").jsonValue();
    const json ycd = db->call("anon", uid, "select public.fetch_ycd()").jsonValue();
    std::vector<std::string> yearList;
    for (const json &y : years)
        yearList.push_back(y);
    EXPECT_EQ(keys(yc), yearList);
    EXPECT_EQ(keys(yd), yearList);
    EXPECT_EQ(keys(ycd), yearList);

    const json colleges = yc["2021"];
    for (size_t i = 1; i < colleges.size(); ++i)
        EXPECT_LT(colleges[i - 1].get<std::string>(), colleges[i].get<std::string>()) << "alphabetical";
    EXPECT_EQ(keys(ycd["2021"]), colleges.get<std::vector<std::string>>());

    // The prefix plus three digits is a hall ticket number the enrolment check knows.
    const std::string prefix = ycd["2021"]["Karvell University College of Engineering"]["CSE"];
    EXPECT_EQ(prefix, kTopper.substr(0, 9));
    const json check = db->call("anon", uid, "select public.check_htno_exists($1::bigint)", {kTopper}).jsonValue();
    EXPECT_EQ(keys(check), (std::vector<std::string>{"status", "Name"}));
    EXPECT_EQ(check["status"], true);
    EXPECT_TRUE(check["Name"].is_string());
    const json missing = db->call("anon", uid, "select public.check_htno_exists(160121733999)").jsonValue();
    EXPECT_EQ(missing["status"], false);
}

// Each filtered-statistics family with realistic arguments: type, key order and ranking order.
TEST_F(Procedures, FilteredStatisticsHaveTheDocumentedShapes)
{
    const std::string uid = newUserOnce();
    auto call = [&](const std::string &sql) {
        const Result r = db->call("authenticated", uid, "select public." + sql);
        EXPECT_TRUE(r.ok) << sql << ": " << r.message;
        return r.jsonValue();
    };
    const std::string college = "'Karvell University College of Engineering'";

    for (const char *sql : {"collegeranking_y('2021', 'CGPA')", "collegeranking_yd('2021', 'CSE', 'Sem3')"}) {
        const json rows = call(sql);
        ASSERT_TRUE(rows.is_array() && !rows.empty()) << sql;
        EXPECT_EQ(keys(rows[0]),
                  (std::vector<std::string>{"college", "total_students", "pass_count", "pass_percentage"}));
        for (size_t i = 1; i < rows.size(); ++i)
            EXPECT_GE(rows[i - 1]["pass_percentage"].get<double>(), rows[i]["pass_percentage"].get<double>()) << sql;
    }
    for (const std::string &sql : {std::string("departmentranking_y('2021', 'Sem1')"),
                                   "departmentranking_yc('2021', " + college + ", 'CGPA')"}) {
        const json rows = call(sql);
        ASSERT_TRUE(rows.is_array() && !rows.empty()) << sql;
        EXPECT_EQ(keys(rows[0]),
                  (std::vector<std::string>{"department", "total_students", "pass_count", "pass_percentage"}));
    }

    for (const std::string &sql : {std::string("studentranking_py('Pass', '2021', 'CGPA')"),
                                   "studentranking_pyc('Fail', '2021', " + college + ", 'Sem2')",
                                   std::string("studentranking_pyd('Pass', '2021', 'CSE', 'Sem1')"),
                                   "studentranking_pycd('Fail', '2021', " + college + ", 'CSE', 'CGPA')"}) {
        const json r = call(sql);
        EXPECT_EQ(keys(r), (std::vector<std::string>{"students", "stats", "gpa_distribution", "backlogs_distribution"}))
            << sql;
        EXPECT_EQ(keys(r["stats"]),
                  (std::vector<std::string>{"total_students", "pass_count", "fail_count", "pass_percentage",
                                            "fail_percentage", "not_attempted_count", "not_attempted_percentage",
                                            "mal_count", "mal_percentage", "det_count", "det_percentage"}));
        ASSERT_FALSE(r["students"].empty()) << sql;
        EXPECT_EQ(keys(r["students"][0]),
                  (std::vector<std::string>{"Htno", "Name", "college_name", "department_name", "gpa", "backlogs",
                                            "sem_status", "gparank", "backlogsrank"}));
        const bool pass = sql.find("'Pass'") != std::string::npos;
        const char *rank = pass ? "gparank" : "backlogsrank";
        for (size_t i = 1; i < r["students"].size(); ++i)
            EXPECT_LE(std::stoi(r["students"][i - 1][rank].get<std::string>()),
                      std::stoi(r["students"][i][rank].get<std::string>()))
                << sql;
        EXPECT_EQ(r["gpa_distribution"].size(), 5u);
    }
    // Semester distributions have six buckets, the overall one eleven (told apart by
    // the client from the number of keys: more than 12).
    EXPECT_EQ(call("studentranking_py('Fail', '2021', 'Sem2')")["backlogs_distribution"].size(), 6u);
    EXPECT_GT(call("studentranking_py('Fail', '2021', 'CGPA')")["backlogs_distribution"].size(), 12u);
    EXPECT_EQ(call("studentranking_py('Pass', '2021', 'CGPA')")["students"][0]["gparank"], "1");

    const json subjects = call("subjectanalytics_y('2021', 'Sem1')")["stats"];
    ASSERT_FALSE(subjects.empty());
    const auto subjectKeys = keys(subjects[0]);
    EXPECT_EQ(std::vector<std::string>(subjectKeys.begin(), subjectKeys.begin() + 6),
              (std::vector<std::string>{"subject_name", "pass_count", "fail_count", "total_appeared", "pass_percentage",
                                        "fail_percentage"}));
    EXPECT_TRUE(subjects[0].contains("college_ranking") && subjects[0].contains("department_ranking"));
    EXPECT_FALSE(subjects[0].contains("students"));
    EXPECT_EQ(subjects[0]["gpa_distribution"].size(), 9u);
    const json oneDepartment = call("subjectanalytics_yd('2021', 'CSE', 'Sem3')")["stats"][0];
    EXPECT_TRUE(oneDepartment.contains("college_ranking"));
    EXPECT_FALSE(oneDepartment.contains("department_ranking"));
    const json oneClass = call("subjectanalytics_ycd('2021', " + college + ", 'CSE', 'Sem3')")["stats"][0];
    ASSERT_TRUE(oneClass.contains("students"));
    EXPECT_EQ(keys(oneClass["students"][0]), (std::vector<std::string>{"Htno", "Name", "grade", "total_backlogs"}));
    EXPECT_TRUE(
        call("subjectanalytics_yc('2021', " + college + ", 'Sem3')")["stats"][0].contains("department_ranking"));

    const json semesters = call("semesterranking_yc('2021', " + college + ")");
    ASSERT_EQ(semesters.size(), 7u) << "seven published semesters in 2021";
    EXPECT_EQ(keys(semesters[0]), (std::vector<std::string>{"label", "total_students", "pass_count", "pass_percentage",
                                                            "fail_count", "fail_percentage"}));
    EXPECT_EQ(semesters[0]["label"], "Sem 1");
    EXPECT_EQ(call("semesterranking_y('2025')").size(), 0u) << "nothing published yet";
    EXPECT_EQ(call("semesterranking_ycd('2021', " + college + ", 'CSE')").size(), 7u);
    EXPECT_EQ(call("semesterranking_yd('2021', 'CSE')").size(), 7u);

    const json body = call("studentbody_ycd('2021', " + college + ", 'CSE')");
    EXPECT_EQ(keys(body), (std::vector<std::string>{"male_count", "female_count", "total_students", "male_percentage",
                                                    "female_percentage"}));
    EXPECT_EQ(body["male_count"].get<int>() + body["female_count"].get<int>(), body["total_students"].get<int>());
    EXPECT_GT(call("studentbody_y('2021')")["total_students"].get<int>(), body["total_students"].get<int>());
    EXPECT_GT(call("studentbody_yc('2021', " + college + ")")["total_students"].get<int>(), 0);
    EXPECT_GT(call("studentbody_yd('2021', 'CSE')")["total_students"].get<int>(), 0);
}

TEST_F(Procedures, CalculatorsAndContent)
{
    const std::string uid = newUserOnce();
    auto call = [&](const std::string &sql) {
        return db->call("authenticated", uid, "select public." + sql).jsonValue();
    };
    EXPECT_EQ(call("semester_done_count('21733')"), 7);
    EXPECT_EQ(call("semester_done_count('25733')"), 0);
    const json subjects = call("get_subjects_by_semester(1, '21733')");
    ASSERT_TRUE(subjects.is_object());
    EXPECT_EQ(keys(subjects).front(), "Mathematics - I") << "curriculum order";
    EXPECT_TRUE(subjects["Mathematics - I"].is_number());
    EXPECT_EQ(keys(call("fetch_sem_credits('21733', '3')")), (std::vector<std::string>{"1", "2", "3"}));

    const json banners = call("get_active_banners()");
    ASSERT_TRUE(banners["banners"].is_array());
    EXPECT_EQ(keys(banners["banners"][0]), (std::vector<std::string>{"image_url", "redirect_url"}));
    EXPECT_NE(banners["banners"][0]["image_url"].get<std::string>().find("/storage/v1/object/public/banners/"),
              std::string::npos);
    const json developers = call("get_developers_profile()")["developers"];
    ASSERT_EQ(developers.size(), 2u);
    EXPECT_EQ(keys(developers.begin().value()), (std::vector<std::string>{"pic", "name", "github", "linkedin"}));
}

// Unknown values give empty results; malformed ones a clear error (HTTP 400), never a fault.
TEST_F(Procedures, BadValuesGiveEmptyResultsOrClearErrors)
{
    const std::string uid = newUserOnce();
    struct Case {
        std::string sql;
        std::string expected; // JSON text, or "error"
    };
    const std::vector<Case> cases = {
        {"collegeranking_y('1999', 'CGPA')", "[]"},
        {"collegeranking_y('twenty', 'CGPA')", "[]"},
        {"departmentranking_yc('2021', 'No Such College', 'CGPA')", "[]"},
        {"collegeranking_yd('2021', 'ARCH', 'CGPA')", "[]"},
        {"semesterranking_yd('2021', 'ARCH')", "[]"},
        {"subjectanalytics_yc('2021', 'No Such College', 'Sem1')", R"({"stats":[]})"},
        {"get_subjects_by_semester(3, 'abc')", "{}"},
        {"get_subjects_by_semester(9, '21733')", "{}"},
        {"semester_done_count('2173')", "0"},
        {"collegeranking_y('2021', 'Sem9')", "error"},
        {"subjectanalytics_y('2021', 'CGPA')", "error"},
        {"studentranking_py('Maybe', '2021', 'CGPA')", "error"},
        {"fetch_sem_credits('21733', 'three')", "error"},
        {"fetch_sem_credits('21733', '0')", "error"},
        {"fetch_sem_credits('21733', '9')", "error"},
    };
    for (const Case &c : cases) {
        const Result r = db->call("authenticated", uid, "select public." + c.sql);
        if (c.expected == "error") {
            EXPECT_FALSE(r.ok) << c.sql;
            EXPECT_EQ(r.sqlstate, "P0001") << c.sql << ": " << r.message;
        } else {
            ASSERT_TRUE(r.ok) << c.sql << ": " << r.message;
            EXPECT_EQ(r.jsonValue(), json::parse(c.expected)) << c.sql;
        }
    }
    const json empty =
        db->call("authenticated", uid, "select public.studentranking_pyc('Pass', '2021', 'Nowhere', 'CGPA')")
            .jsonValue();
    EXPECT_TRUE(empty["students"].empty());
    EXPECT_EQ(empty["stats"]["total_students"], 0);
    EXPECT_TRUE(empty["gpa_distribution"].is_null());
}

TEST_F(Procedures, OnlyTheEnrolmentProceduresAreCallableBeforeSignIn)
{
    const Result anonCallable =
        db->exec("select array_agg(p.proname::text order by p.proname) from pg_proc p "
                 "where p.pronamespace = 'public'::regnamespace and has_function_privilege('anon', p.oid, 'execute')");
    ASSERT_TRUE(anonCallable.ok);
    EXPECT_EQ(*anonCallable.value(),
              "{check_htno_exists,fetch_enrollment_years,fetch_yc,fetch_ycd,fetch_yd,insert_missing_htno}");

    const std::string uid = newUser();
    const std::vector<std::string> signedInOnly = {"get_student_data(" + kTopper + ")",
                                                   "check_x_real('" + uid + "')",
                                                   "semester_done_count('21733')",
                                                   "collegeranking_y('2021', 'CGPA')",
                                                   "studentranking_py('Pass', '2021', 'CGPA')",
                                                   "increment_feature_usage_non_student('" + uid + "', 'about')",
                                                   "get_active_banners()",
                                                   "get_developers_profile()",
                                                   "edge.update_source('" + uid + "')"};
    for (const std::string &sql : signedInOnly) {
        const std::string call = sql.rfind("edge.", 0) == 0 ? "select " + sql : "select public." + sql;
        const Result anon = db->call("anon", "", call);
        EXPECT_EQ(anon.sqlstate, "42501") << sql << " must need a signed-in user";
        EXPECT_TRUE(db->call("authenticated", uid, call).ok) << sql;
    }
    // No table is reachable directly, whatever the role.
    for (const char *role : {"anon", "authenticated"})
        for (const char *table : {"tallyra.student", "tallyra.result", "tallyra.feature_usage", "tallyra.missing_htno"})
            EXPECT_EQ(db->call(role, uid, std::string("select count(*) from ") + table).sqlstate, "42501")
                << role << " " << table;
}

TEST_F(Procedures, UidTakingProceduresRefuseAnyUidButTheCallers)
{
    const std::string me = newUser();
    const std::string other = newUser();
    const std::vector<std::string> calls = {"select public.check_x_real($1)", "select edge.update_source($1::uuid)",
                                            "select public.increment_feature_usage('" + kTopper + "', $1, 'login')",
                                            "select public.increment_feature_usage_non_student($1, 'login')"};
    for (const std::string &sql : calls) {
        const Result foreign = db->call("authenticated", me, sql, {other});
        EXPECT_EQ(foreign.sqlstate, "42501") << sql;
        EXPECT_EQ(db->call("authenticated", "", sql, {me}).sqlstate, "42501") << sql << " without a signed-in user";
    }
    EXPECT_EQ(db->exec("select count(*) from tallyra.feature_usage where uid = $1", {other}).value(), "0");

    // check_x_real is false until update_source has prepared the user; preparing twice is harmless.
    EXPECT_EQ(db->call("authenticated", me, "select public.check_x_real($1)", {me}).value(), "f");
    EXPECT_EQ(db->call("authenticated", me, "select edge.update_source($1::uuid) ->> 'created'", {me}).value(), "true");
    EXPECT_EQ(db->call("authenticated", me, "select edge.update_source($1::uuid) ->> 'created'", {me}).value(),
              "false");
    EXPECT_EQ(db->call("authenticated", me, "select public.check_x_real($1)", {me}).value(), "t");

    EXPECT_EQ(
        db->call("authenticated", me, "select public.increment_feature_usage('12345', $1, 'login')", {me}).sqlstate,
        "P0001")
        << "hall ticket number must have 12 digits";
    EXPECT_EQ(db->call("authenticated", me, "select public.increment_feature_usage_non_student($1, 'no_such')", {me})
                  .sqlstate,
              "P0001")
        << "unknown feature";
}

TEST_F(Procedures, MissingNumberReportsAreValidatedAndDoNotGrowWithRepeats)
{
    // A free roll in a known college, year and department.
    const std::string number = "160121733" + std::to_string(900 + std::random_device{}() % 99);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(db->call("anon", "", "select public.insert_missing_htno($1)", {number}).ok);
    const Result row =
        db->exec("select count(*), max(report_count) from tallyra.missing_htno where htno = $1", {number});
    EXPECT_EQ(row.rows[0][0], "1");
    EXPECT_GE(std::stoi(*row.rows[0][1]), 3);

    for (const char *bad : {"12345", "16012173300a", "1601217330011", "", "999999999999"})
        EXPECT_EQ(db->call("anon", "", "select public.insert_missing_htno($1)", {bad}).sqlstate, "P0001") << bad;
    EXPECT_EQ(db->call("anon", "", "select public.insert_missing_htno($1) ->> 'status'", {kTopper}).value(), "exists");
}

TEST_F(Procedures, ConcurrentCounterIncrementsAreNeverLost)
{
    const std::string uid = newUser();
    constexpr int kThreads = 20, kPerThread = 50;
    std::atomic<int> failures = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            Connection c;
            for (int i = 0; i < kPerThread; ++i)
                if (!c.call("authenticated", uid, "select public.increment_feature_usage_non_student($1, 'share')",
                            {uid})
                         .ok)
                    ++failures;
        });
    for (auto &t : threads)
        t.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(db->exec("select count from tallyra.feature_usage where uid = $1 and feature = 'share'", {uid}).value(),
              std::to_string(kThreads * kPerThread));
}

// The operator's import: a re-import of an exam changes nothing; a bad file is
// refused with a clear message and changes nothing either.
TEST_F(Procedures, ExamImportIsIdempotentAndRefusesBadFiles)
{
    const std::string fingerprint =
        "select count(*), sum(hashtext(st.htno || s.subcode || r.grade::text)) from tallyra.result r "
        "join tallyra.exam e on e.id = r.exam_id join tallyra.student st on st.id = r.student_id "
        "join tallyra.subject s on s.id = r.subject_id where e.year = 2024 and e.semester = 1";
    const Result before = db->exec(fingerprint);
    ASSERT_TRUE(before.ok) << before.message;

    const char *dir = std::getenv("TALLYRA_STACK_DIR");
    ASSERT_NE(dir, nullptr);
    const std::string good = std::string(dir) + "/procedures-test-exam.csv";
    const std::string bad = std::string(dir) + "/procedures-test-bad-exam.csv";
    const Result csv = db->exec(
        "select st.htno, s.subcode, r.grade::text from tallyra.result r join tallyra.exam e on e.id = r.exam_id "
        "join tallyra.student st on st.id = r.student_id join tallyra.subject s on s.id = r.subject_id "
        "where e.year = 2024 and e.semester = 1");
    ASSERT_TRUE(csv.ok);
    {
        std::ofstream g(good), b(bad);
        g << "htno,subcode,grade\n";
        b << "htno,subcode,grade\n";
        for (const auto &row : csv.rows) {
            g << *row[0] << ',' << *row[1] << ',' << *row[2] << '\n';
            b << *row[0] << ',' << *row[1] << ',' << *row[2] << '\n';
        }
        b << csv.rows[0][0].value() << ",ZZ999,A\n";
    }
    const std::string import = importCommand("results 2024 1 ");
    EXPECT_EQ(std::system((import + "'" + good + "' >/dev/null").c_str()), 0);
    EXPECT_NE(std::system((import + "'" + bad + "' >/dev/null 2>&1").c_str()), 0);
    const Result after = db->exec(fingerprint);
    EXPECT_EQ(before.rows, after.rows);
    std::remove(good.c_str());
    std::remove(bad.c_str());
}

// Publication day: students keep opening their records while a publication rebuilds every year. Each
// call sees the old or the new results, never an error or a false "not found", and the publication
// commits; one that fails half-way leaves the published results as they were.
TEST_F(Procedures, RecordsStayReadableWhileAPublicationRuns)
{
    const Result students = db->exec("select htno from tallyra.student order by id");
    ASSERT_TRUE(students.ok && !students.rows.empty()) << students.message;
    const std::string generation = "select coalesce(max(generation), 0) from tallyra.publication";
    const std::string before = db->exec(generation).value().value_or("");

    constexpr int kReaders = 4;
    std::atomic<bool> publishing = true;
    std::atomic<int> calls = 0, errors = 0, notFound = 0;
    std::mutex firstFaultMutex;
    std::string firstFault;
    auto fault = [&](const std::string &what) {
        std::lock_guard lock(firstFaultMutex);
        if (firstFault.empty())
            firstFault = what;
    };
    std::vector<std::thread> readers;
    for (int t = 0; t < kReaders; ++t)
        readers.emplace_back([&, t] {
            Connection c;
            std::mt19937 rng(t);
            std::uniform_int_distribution<size_t> pick(0, students.rows.size() - 1);
            const std::string uid = newUserOnce();
            // At least a few calls even if the publication is quick.
            for (int i = 0; publishing || i < 20; ++i) {
                const std::string htno = *students.rows[pick(rng)][0];
                const Result r = c.call("authenticated", uid, "select public.get_student_data($1::bigint)", {htno});
                ++calls;
                if (!r.ok) {
                    ++errors;
                    fault(htno + ": " + r.sqlstate + " " + r.message);
                } else if (!r.value()) {
                    ++notFound;
                    fault(htno + ": not found");
                }
            }
        });
    const int published = std::system(importCommand("publish 2021 2022 2023 2024 2025 >/dev/null").c_str());
    publishing = false;
    for (auto &t : readers)
        t.join();

    EXPECT_EQ(published, 0) << "the publication must commit";
    EXPECT_GT(std::stoll(db->exec(generation).value().value_or("0")), std::stoll(before));
    EXPECT_GT(calls, kReaders * 20);
    EXPECT_EQ(errors, 0) << firstFault;
    EXPECT_EQ(notFound, 0) << firstFault;

    // A publication cut short (here by a statement timeout half-way through the build) changes
    // nothing that is served, and says why it failed.
    const std::string fingerprint = "select md5(public.get_student_data(" + kTopper
                                    + ")::text), "
                                      "md5(public.studentranking_py('Pass', '2021', 'CGPA')::text)";
    const Result servedBefore = db->exec(fingerprint);
    const std::string current = db->exec(generation).value().value_or("");
    const char *dir = std::getenv("TALLYRA_STACK_DIR");
    ASSERT_NE(dir, nullptr);
    const std::string log = std::string(dir) + "/publication-test-failure.log";
    const int failed = std::system(("PGOPTIONS='-c statement_timeout=200' "
                                    + importCommand("publish 2021 2022 2023 2024 2025 2>'") + log + "' >/dev/null")
                                       .c_str());
    EXPECT_NE(failed, 0);
    std::ifstream in(log);
    const std::string message((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(message.find("statement timeout"), std::string::npos) << message;
    EXPECT_NE(message.find("still published"), std::string::npos) << message;
    EXPECT_EQ(db->exec(generation).value().value_or(""), current);
    EXPECT_EQ(db->exec(fingerprint).rows, servedBefore.rows);
    std::remove(log.c_str());
}

} // namespace
