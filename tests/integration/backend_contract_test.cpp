// Every procedure of the catalogue and the edge function, called through the backend client against the
// local stack with realistic arguments: each answer decodes into the shape the screens read, and into the
// same tree, key for key and in the same order, as the bytes the server sent.
#include "backend/auth_client.h"
#include "backend/rpc_catalogue.h"
#include "backend/value_conventions.h"
#include "core/display_text.h"
#include "stack_support.h"

#include <QSet>
#include <functional>

using namespace tallyra;
using namespace tallyra::test::stack;
using tallyra::test::await;
using tallyra::test::registerAccountPlugins;

namespace {

using Json = nlohmann::ordered_json;

// Walks the decoded value beside an independent decoding of the raw bytes.
void expectSameTree(const JsonValue &ours, const Json &reference, const std::string &path)
{
    switch (reference.type()) {
    case Json::value_t::object: {
        ASSERT_TRUE(ours.isObject()) << path;
        ASSERT_EQ(ours.size(), qsizetype(reference.size())) << path;
        qsizetype i = 0;
        for (const auto &[key, value] : reference.items()) {
            ASSERT_EQ(std::string(ours.keyViewAt(i)), key) << path << ": member " << i << " out of order";
            expectSameTree(ours.at(i), value, path + "." + key);
            ++i;
        }
        break;
    }
    case Json::value_t::array:
        ASSERT_TRUE(ours.isArray()) << path;
        ASSERT_EQ(ours.size(), qsizetype(reference.size())) << path;
        for (std::size_t i = 0; i < reference.size(); ++i)
            expectSameTree(ours.at(qsizetype(i)), reference[i], path + "[" + std::to_string(i) + "]");
        break;
    case Json::value_t::string:
        EXPECT_EQ(std::string(ours.stringView()), reference.get<std::string>()) << path;
        break;
    case Json::value_t::boolean:
        EXPECT_EQ(ours.toBool(!reference.get<bool>()), reference.get<bool>()) << path;
        break;
    case Json::value_t::null:
        EXPECT_TRUE(ours.isNull()) << path;
        break;
    case Json::value_t::number_float:
        EXPECT_EQ(ours.toDouble(), reference.get<double>()) << path;
        break;
    default:
        ASSERT_TRUE(ours.isInteger()) << path;
        EXPECT_EQ(ours.toInteger(), reference.get<qint64>()) << path;
    }
}

bool isText(const JsonValue &v)
{
    return v.isString();
}
bool isNumberOrNumericText(const JsonValue &v)
{
    bool ok = false;
    v.toString().toDouble(&ok);
    return v.isNumber() || ok;
}
bool isTextOrNull(const JsonValue &v)
{
    return v.isString() || v.isNull();
}

void expectMembers(const JsonValue &object, const std::function<bool(const JsonValue &)> &kind,
                   std::initializer_list<const char *> keys, const std::string &where)
{
    ASSERT_TRUE(object.isObject()) << where << ": " << object.toJson().toStdString();
    for (const char *key : keys)
        EXPECT_TRUE(kind(object[key])) << where << "." << key << " = " << object[key].toJson().toStdString();
}

class BackendContract : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        registerAccountPlugins(test::plugins());
        client = new BackendClient(config(), tallyra::test::programPlugins());
        await(client->initialize());
        email = uniqueEmail("contract");
        createConfirmedUser(email, QStringLiteral("contract-pass-1"));
        await(client->auth().signInWithPassword(email, QStringLiteral("contract-pass-1")));
    }
    static void TearDownTestSuite()
    {
        delete client;
        client = nullptr;
    }

    // The call through the client, checked against the raw answer to the same request.
    JsonValue call(const RpcCall &rpcCall, bool compareRaw = true)
    {
        const JsonValue value = await(client->rpc(rpcCall));
        called.insert(rpcCall.name);
        if (compareRaw) {
            const QByteArray token = client->auth().currentSession()->accessToken.toUtf8();
            const HttpAnswer raw = http("POST", client->restUrl() + QStringLiteral("/rpc/") + rpcCall.name,
                                        QByteArray::fromStdString(rpcCall.params.dump()),
                                        {{"apikey", config().anonKey.toUtf8()},
                                         {"Authorization", "Bearer " + token},
                                         {"Content-Type", "application/json"}});
            EXPECT_EQ(raw.status, 200) << rpcCall.name.toStdString();
            expectSameTree(value, Json::parse(raw.body.constData(), raw.body.constData() + raw.body.size()),
                           rpcCall.name.toStdString());
        }
        return value;
    }

    QString uid() const { return client->auth().currentUser()->id; }

    static inline BackendClient *client = nullptr;
    static inline QString email;
    static inline QSet<QString> called;
    const QString year = QStringLiteral("2021");
    const QString college = QStringLiteral("Karvell University College of Engineering");
    const QString department = QStringLiteral("CSE");
    const QString htno = QStringLiteral("160121733001");
};

} // namespace

TEST_F(BackendContract, LookupListsKeepTheServersOrder)
{
    const JsonValue years = call(rpc::fetch_enrollment_years());
    ASSERT_TRUE(years.isArray());
    ASSERT_FALSE(years.isEmpty());
    for (const JsonValue year : years)
        EXPECT_EQ(year.stringView().size(), 4u) << year.toJson().toStdString();

    for (const RpcCall &list : {rpc::fetch_yc(), rpc::fetch_yd()}) {
        const JsonValue byYear = call(list);
        ASSERT_TRUE(byYear.isObject()) << list.name.toStdString();
        EXPECT_TRUE(byYear.keys().contains(year));
        for (const JsonValue names : byYear) {
            ASSERT_TRUE(names.isArray());
            for (const JsonValue name : names)
                EXPECT_TRUE(name.isString());
        }
    }
    EXPECT_TRUE(call(rpc::fetch_yc())[year].toVariant().toStringList().contains(college));
    EXPECT_TRUE(call(rpc::fetch_yd())[year].toVariant().toStringList().contains(department));

    const JsonValue ycd = call(rpc::fetch_ycd());
    ASSERT_TRUE(ycd[year][college][department].isString());
    EXPECT_EQ(ycd[year][college][department].toString(), htno.left(9))
        << "the prefix of the year, college and department";
    // The order the server chose (years ascending, names alphabetical, a nameless college by its code),
    // which is not what a sorted map would give: "1699" sorts before letters in both, but the check below
    // is on the keys as decoded, against the keys as the server wrote them (expectSameTree above).
    QStringList yearKeys = ycd.keys();
    QStringList sorted = yearKeys;
    sorted.sort();
    EXPECT_EQ(yearKeys, sorted);
}

TEST_F(BackendContract, StudentRecordAndItsChecks)
{
    const JsonValue exists = call(rpc::check_htno_exists(htno));
    EXPECT_EQ(exists.keys(), (QStringList{"status", "Name"}));
    EXPECT_TRUE(exists["status"].toBool());
    EXPECT_EQ(exists["Name"].toString(), "ANUMULA SAI PRIYA");
    EXPECT_FALSE(call(rpc::check_htno_exists("160121733999"))["status"].toBool(true));

    const JsonValue record = call(rpc::get_student_data(htno));
    expectMembers(record, isText, {"Name", "gender", "department_name", "performance", "credits_earned"}, "record");
    expectMembers(
        record, isTextOrNull,
        {"college_name", "cgpa", "total_backlogs", "cgparank_y", "cgparank_yc", "cgparank_yd", "cgparank_ycd"},
        "record");
    expectMembers(
        record, isNumberOrNumericText,
        {"Htno", "total_credits", "total_students_y", "total_students_yc", "total_students_yd", "total_students_ycd"},
        "record");
    EXPECT_EQ(displayText(record["Htno"]), htno);
    EXPECT_TRUE(record["active_year"].isInteger());
    EXPECT_TRUE(record["active_sem"].isInteger());
    ASSERT_TRUE(record["semester_data"].isArray());
    ASSERT_FALSE(record["semester_data"].isEmpty());
    for (const JsonValue semester : record["semester_data"]) {
        expectMembers(semester, isNumberOrNumericText, {"semester", "backlogs"}, "semester");
        expectMembers(semester, isText, {"sgpa"}, "semester");
        expectMembers(semester, isTextOrNull, {"sgparank_y", "sgparank_yc", "sgparank_yd", "sgparank_ycd"}, "semester");
        ASSERT_TRUE(semester["subjects"].isArray());
        for (const JsonValue subject : semester["subjects"]) {
            expectMembers(subject, isText, {"name", "subcode", "grade"}, "subject");
            EXPECT_TRUE(isNumberOrNumericText(subject["credits"]));
            ASSERT_TRUE(subject["stats"].isObject());
            if (!subject["stats"].isEmpty()) {
                EXPECT_TRUE(subject["stats"]["total_appeared"].isInteger());
                expectMembers(
                    subject["stats"]["gpa_distribution"], [](const JsonValue &v) { return v.isNumber(); },
                    {"S_percentage", "A_percentage", "F_percentage", "Ab_percentage", "Unknown_percentage"},
                    "gpa_distribution");
            }
        }
    }
    EXPECT_TRUE(call(rpc::get_student_data("160121733999")).isNull()) << "no record: null";
    call(rpc::insert_missing_htno("160121733299"), false);
}

TEST_F(BackendContract, UpdateSourcePreparesTheUserForCheckXReal)
{
    EXPECT_FALSE(call(rpc::check_x_real(uid())).toBool(true)) << "a new user is not prepared yet";
    const FunctionResponse response = await(client->invokeFunction(functions::update_source(uid())));
    EXPECT_GE(response.status, 200);
    EXPECT_LT(response.status, 300);
    called.insert(QStringLiteral("update_source"));
    EXPECT_TRUE(call(rpc::check_x_real(uid())).toBool());
}

TEST_F(BackendContract, Calculators)
{
    const QString branch = htno::branchCode(htno);
    const JsonValue done = call(rpc::semester_done_count(branch));
    ASSERT_TRUE(done.isInteger()) << done.toJson().toStdString();
    EXPECT_GE(done.toInteger(), 3);
    const JsonValue subjects = call(rpc::get_subjects_by_semester(1, branch));
    ASSERT_TRUE(subjects.isObject());
    ASSERT_FALSE(subjects.isEmpty());
    for (const JsonValue credits : subjects)
        EXPECT_TRUE(credits.isNumber());
    const JsonValue credits = call(rpc::fetch_sem_credits(branch, 3));
    EXPECT_EQ(credits.keys(), (QStringList{"1", "2", "3"}));
    for (const JsonValue value : credits)
        EXPECT_TRUE(isNumberOrNumericText(value));
}

TEST_F(BackendContract, RankingsOfCollegesAndDepartments)
{
    for (const RpcCall &ranking : {rpc::collegeranking_y(year, gpa_status::cgpa),
                                   rpc::collegeranking_yd(year, department, gpa_status::semester(2))}) {
        const JsonValue rows = call(ranking);
        ASSERT_TRUE(rows.isArray()) << ranking.name.toStdString();
        ASSERT_FALSE(rows.isEmpty()) << ranking.name.toStdString();
        for (const JsonValue row : rows) {
            expectMembers(row, isText, {"college"}, ranking.name.toStdString());
            expectMembers(row, isNumberOrNumericText, {"total_students", "pass_count", "pass_percentage"},
                          ranking.name.toStdString());
        }
    }
    for (const RpcCall &ranking : {rpc::departmentranking_y(year, gpa_status::cgpa),
                                   rpc::departmentranking_yc(year, college, gpa_status::semester(1))}) {
        const JsonValue rows = call(ranking);
        ASSERT_TRUE(rows.isArray()) << ranking.name.toStdString();
        ASSERT_FALSE(rows.isEmpty()) << ranking.name.toStdString();
        for (const JsonValue row : rows) {
            expectMembers(row, isText, {"department"}, ranking.name.toStdString());
            expectMembers(row, isNumberOrNumericText, {"total_students", "pass_count", "pass_percentage"},
                          ranking.name.toStdString());
        }
    }
}

TEST_F(BackendContract, StudentRankingsInEveryVariant)
{
    const RpcCall variants[] = {
        rpc::studentranking_py(performance_status::pass, year, gpa_status::cgpa),
        rpc::studentranking_pyc(performance_status::fail, year, college, gpa_status::cgpa),
        rpc::studentranking_pyd(performance_status::pass, year, department, gpa_status::semester(3)),
        rpc::studentranking_pycd(performance_status::pass, year, college, department, gpa_status::cgpa),
    };
    for (const RpcCall &variant : variants) {
        const std::string name = variant.name.toStdString();
        const JsonValue ranking = call(variant);
        ASSERT_TRUE(ranking.isObject()) << name;
        ASSERT_TRUE(ranking["students"].isArray()) << name;
        ASSERT_FALSE(ranking["students"].isEmpty()) << name;
        for (const JsonValue student : ranking["students"]) {
            for (const char *key : {"Htno", "Name", "college_name", "department_name", "gpa", "backlogs", "sem_status",
                                    "gparank", "backlogsrank"})
                EXPECT_TRUE(student.contains(key)) << name << " student without " << key;
        }
        expectMembers(
            ranking["stats"], [](const JsonValue &v) { return v.isInteger(); },
            {"total_students", "pass_count", "fail_count"}, name);
        expectMembers(ranking["stats"], isNumberOrNumericText,
                      {"pass_percentage", "fail_percentage", "not_attempted_count", "not_attempted_percentage",
                       "mal_count", "mal_percentage", "det_count", "det_percentage"},
                      name);
        const JsonValue gpa = ranking["gpa_distribution"];
        if (!gpa.isNull())
            expectMembers(
                gpa, [](const JsonValue &v) { return v.isNumber(); },
                {"gpa_9_to_10_percentage", "gpa_8_to_9_percentage", "gpa_7_to_8_percentage", "gpa_6_to_7_percentage",
                 "gpa_5_to_6_percentage"},
                name);
        const JsonValue backlogs = ranking["backlogs_distribution"];
        if (!backlogs.isNull()) {
            ASSERT_TRUE(backlogs.isObject()) << name;
            EXPECT_TRUE(backlogs["backlogs_1_percentage"].isNumber()) << name;
            const char *last = backlogs.size() > 12 ? "backlogs_10_plus_percentage" : "backlogs_5_plus_percentage";
            EXPECT_TRUE(backlogs[last].isNumber()) << name << ": " << last;
        }
    }
}

TEST_F(BackendContract, SubjectSemesterAndDemographicFigures)
{
    const RpcCall subjects[] = {
        rpc::subjectanalytics_y(year, gpa_status::semester(1)),
        rpc::subjectanalytics_yc(year, college, gpa_status::semester(2)),
        rpc::subjectanalytics_yd(year, department, gpa_status::semester(1)),
        rpc::subjectanalytics_ycd(year, college, department, gpa_status::semester(1)),
    };
    for (const RpcCall &variant : subjects) {
        const std::string name = variant.name.toStdString();
        const JsonValue analytics = call(variant);
        ASSERT_TRUE(analytics["stats"].isArray()) << name;
        ASSERT_FALSE(analytics["stats"].isEmpty()) << name;
        for (const JsonValue subject : analytics["stats"]) {
            expectMembers(subject, isText, {"subject_name"}, name);
            expectMembers(
                subject, [](const JsonValue &v) { return v.isInteger(); },
                {"pass_count", "fail_count", "total_appeared"}, name);
            expectMembers(
                subject, [](const JsonValue &v) { return v.isNumber(); }, {"pass_percentage", "fail_percentage"}, name);
            EXPECT_TRUE(subject["gpa_distribution"].isObject()) << name;
        }
        if (variant.name.endsWith("_ycd"))
            EXPECT_TRUE(analytics["stats"][0]["students"].isArray()) << name;
    }

    const RpcCall semesters[] = {
        rpc::semesterranking_y(year),
        rpc::semesterranking_yc(year, college),
        rpc::semesterranking_yd(year, department),
        rpc::semesterranking_ycd(year, college, department),
    };
    for (const RpcCall &variant : semesters) {
        const std::string name = variant.name.toStdString();
        const JsonValue rows = call(variant);
        ASSERT_TRUE(rows.isArray()) << name;
        ASSERT_FALSE(rows.isEmpty()) << name;
        EXPECT_TRUE(rows[0]["total_students"].isInteger()) << name;
        for (const JsonValue row : rows) {
            expectMembers(row, isText, {"label"}, name);
            expectMembers(row, isNumberOrNumericText,
                          {"pass_count", "pass_percentage", "fail_count", "fail_percentage"}, name);
        }
    }

    const RpcCall bodies[] = {
        rpc::studentbody_y(year),
        rpc::studentbody_yc(year, college),
        rpc::studentbody_yd(year, department),
        rpc::studentbody_ycd(year, college, department),
    };
    for (const RpcCall &variant : bodies) {
        const std::string name = variant.name.toStdString();
        const JsonValue body = call(variant);
        expectMembers(
            body, [](const JsonValue &v) { return v.isInteger(); }, {"male_count", "female_count", "total_students"},
            name);
        expectMembers(
            body, [](const JsonValue &v) { return v.isNumber(); }, {"male_percentage", "female_percentage"}, name);
        EXPECT_EQ(body["male_count"].toInteger() + body["female_count"].toInteger(), body["total_students"].toInteger())
            << name;
    }
}

TEST_F(BackendContract, UsageCountersInBothForms)
{
    call(rpc::increment_feature_usage(htno, uid(), QStringLiteral("login")), false);
    call(rpc::increment_feature_usage(htno, uid(), QStringLiteral("login")), false);
    call(rpc::increment_feature_usage_non_student(uid(), QStringLiteral("about")), false);
    EXPECT_EQ(
        sql(QStringLiteral("select feature || '=' || count || ':' || coalesce(htno, '') from tallyra.feature_usage "
                           "where uid = '%1' order by feature")
                .arg(uid())),
        QStringLiteral("about=1:\nlogin=2:%1").arg(htno));
}

TEST_F(BackendContract, BannersAndDevelopers)
{
    const JsonValue banners = call(rpc::get_active_banners());
    ASSERT_TRUE(banners["banners"].isArray());
    for (const JsonValue banner : banners["banners"])
        expectMembers(banner, isText, {"image_url", "redirect_url"}, "banner");
    const JsonValue developers = call(rpc::get_developers_profile())["developers"];
    ASSERT_TRUE(developers.isObject());
    EXPECT_EQ(developers.keys(), (QStringList{"aarav", "diya"}));
    for (const JsonValue developer : developers)
        expectMembers(developer, isTextOrNull, {"pic", "name", "github", "linkedin"}, "developer");
}

TEST_F(BackendContract, ZEveryProcedureOfTheCatalogueWasCalled)
{
    // Runs last (tests run in the order written); with a filter some are skipped, and so is this.
    if (!::testing::GTEST_FLAG(filter).empty() && ::testing::GTEST_FLAG(filter) != "*")
        GTEST_SKIP();
    QSet<QString> expected(rpc::procedureNames().cbegin(), rpc::procedureNames().cend());
    expected.insert(QStringLiteral("update_source"));
    EXPECT_EQ(called, expected);
}
