#include "backend/backend_error.h"
#include "backend/rpc_catalogue.h"
#include "backend/value_conventions.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace tallyra;

TEST(BackendCatalogue, EveryCallHasTheProceduresNameAndParameterNames)
{
    const QString y = QStringLiteral("2022"), c = QStringLiteral("Karvell Institute of Technology"),
                  d = QStringLiteral("Computer Science and Engineering"), g = QStringLiteral("CGPA"),
                  s = QStringLiteral("Sem3"), p = QStringLiteral("Pass"), htno = QStringLiteral("226110501042"),
                  uid = QStringLiteral("0b7f3c1e-1111-4222-8333-444455556666");
    const struct {
        RpcCall call;
        const char *name;
        const char *params;
    } cases[] = {
        {rpc::fetch_enrollment_years(), "fetch_enrollment_years", "{}"},
        {rpc::fetch_yc(), "fetch_yc", "{}"},
        {rpc::fetch_yd(), "fetch_yd", "{}"},
        {rpc::fetch_ycd(), "fetch_ycd", "{}"},
        {rpc::check_x_real(uid), "check_x_real", R"({"uid":"0b7f3c1e-1111-4222-8333-444455556666"})"},
        {rpc::get_student_data(htno), "get_student_data", R"({"htno_input":226110501042})"},
        {rpc::check_htno_exists(htno), "check_htno_exists", R"({"htno_input":226110501042})"},
        {rpc::insert_missing_htno(htno), "insert_missing_htno", R"({"htno_input":"226110501042"})"},
        {rpc::semester_done_count("22501"), "semester_done_count", R"({"branch_code_input":"22501"})"},
        {rpc::get_subjects_by_semester(3, "22501"), "get_subjects_by_semester",
         R"({"semester_number":3,"branch_code_param":"22501"})"},
        {rpc::fetch_sem_credits("22501", 4), "fetch_sem_credits",
         R"({"branch_code_param":"22501","semesters_done":"4"})"},
        {rpc::collegeranking_y(y, g), "collegeranking_y", R"({"year_input":"2022","gpa_status":"CGPA"})"},
        {rpc::collegeranking_yd(y, d, g), "collegeranking_yd",
         R"({"year_input":"2022","dept_name":"Computer Science and Engineering","gpa_status":"CGPA"})"},
        {rpc::departmentranking_y(y, g), "departmentranking_y", R"({"year_input":"2022","gpa_status":"CGPA"})"},
        {rpc::departmentranking_yc(y, c, g), "departmentranking_yc",
         R"({"year_input":"2022","college_name_param":"Karvell Institute of Technology","gpa_status":"CGPA"})"},
        {rpc::studentranking_py(p, y, g), "studentranking_py",
         R"({"performance_status":"Pass","year_input":"2022","gpa_status":"CGPA"})"},
        {rpc::studentranking_pyc(p, y, c, g), "studentranking_pyc",
         R"({"performance_status":"Pass","year_input":"2022","college_name_param":"Karvell Institute of Technology","gpa_status":"CGPA"})"},
        {rpc::studentranking_pyd(p, y, d, g), "studentranking_pyd",
         R"({"performance_status":"Pass","year_input":"2022","department_name_param":"Computer Science and Engineering","gpa_status":"CGPA"})"},
        {rpc::studentranking_pycd(p, y, c, d, g), "studentranking_pycd",
         R"({"performance_status":"Pass","year_input":"2022","college_name_param":"Karvell Institute of Technology","department_name_param":"Computer Science and Engineering","gpa_status":"CGPA"})"},
        {rpc::subjectanalytics_y(y, s), "subjectanalytics_y", R"({"year_input":"2022","sem_status":"Sem3"})"},
        {rpc::subjectanalytics_yc(y, c, s), "subjectanalytics_yc",
         R"({"year_input":"2022","college_name_param":"Karvell Institute of Technology","sem_status":"Sem3"})"},
        {rpc::subjectanalytics_yd(y, d, s), "subjectanalytics_yd",
         R"({"year_input":"2022","department_name_param":"Computer Science and Engineering","sem_status":"Sem3"})"},
        {rpc::subjectanalytics_ycd(y, c, d, s), "subjectanalytics_ycd",
         R"({"year_input":"2022","college_name_param":"Karvell Institute of Technology","department_name_param":"Computer Science and Engineering","sem_status":"Sem3"})"},
        {rpc::semesterranking_y(y), "semesterranking_y", R"({"year_input":"2022"})"},
        {rpc::semesterranking_yc(y, c), "semesterranking_yc",
         R"({"year_input":"2022","college_name_input":"Karvell Institute of Technology"})"},
        {rpc::semesterranking_yd(y, d), "semesterranking_yd",
         R"({"year_input":"2022","department_name":"Computer Science and Engineering"})"},
        {rpc::semesterranking_ycd(y, c, d), "semesterranking_ycd",
         R"({"year_input":"2022","college_name_input":"Karvell Institute of Technology","department_name":"Computer Science and Engineering"})"},
        {rpc::studentbody_y(y), "studentbody_y", R"({"year_input":"2022"})"},
        {rpc::studentbody_yc(y, c), "studentbody_yc",
         R"({"year_input":"2022","college_name_input":"Karvell Institute of Technology"})"},
        {rpc::studentbody_yd(y, d), "studentbody_yd",
         R"({"year_input":"2022","department_name":"Computer Science and Engineering"})"},
        {rpc::studentbody_ycd(y, c, d), "studentbody_ycd",
         R"({"year_input":"2022","college_name_input":"Karvell Institute of Technology","department_name":"Computer Science and Engineering"})"},
        {rpc::increment_feature_usage(htno, uid, "login"), "increment_feature_usage",
         R"({"htno":"226110501042","uid":"0b7f3c1e-1111-4222-8333-444455556666","feature_column":"login"})"},
        {rpc::increment_feature_usage_non_student(uid, "login"), "increment_feature_usage_non_student",
         R"({"uid":"0b7f3c1e-1111-4222-8333-444455556666","feature_column":"login"})"},
        {rpc::get_active_banners(), "get_active_banners", "{}"},
        {rpc::get_developers_profile(), "get_developers_profile", "{}"},
    };
    QSet<QString> covered;
    for (const auto &c : cases) {
        EXPECT_EQ(c.call.name, QString::fromLatin1(c.name));
        EXPECT_EQ(c.call.params.dump(), c.params) << c.name;
        covered.insert(c.call.name);
    }
    EXPECT_EQ(covered, QSet<QString>(rpc::procedureNames().cbegin(), rpc::procedureNames().cend()))
        << "the table above and the catalogue's list name the same procedures";

    const FunctionCall update = functions::update_source(uid);
    EXPECT_EQ(update.name, "update_source");
    EXPECT_EQ(update.body.dump(), R"({"uid":"0b7f3c1e-1111-4222-8333-444455556666"})");
}

TEST(BackendCatalogue, HallTicketNumbersTakenAsIntegersMustBeTwelveDigits)
{
    for (const char *bad : {"", "22611050104", "2261105010421", "22611O501042", " 226110501042", "-22611050104"}) {
        EXPECT_THROW(rpc::get_student_data(QString::fromLatin1(bad)), BackendError) << bad;
        EXPECT_FALSE(htno::toInteger(QString::fromLatin1(bad))) << bad;
    }
    EXPECT_EQ(rpc::get_student_data("000000000000").params.dump(), R"({"htno_input":0})") << "the demo number";
    EXPECT_EQ(htno::toInteger("226110501042"), 226110501042LL);
}

TEST(BackendCatalogue, ValueConventions)
{
    EXPECT_EQ(htno::branchCode("226110501042"), "10501");
    EXPECT_EQ(gpa_status::semester(1), "Sem1");
    EXPECT_EQ(gpa_status::semester(8), "Sem8");
    EXPECT_TRUE(gpa_status::semester(0).isEmpty());
    EXPECT_TRUE(gpa_status::semester(9).isEmpty());
    for (const char *ok : {"CGPA", "Sem1", "Sem8"})
        EXPECT_TRUE(gpa_status::isValid(ok)) << ok;
    for (const char *bad : {"", "cgpa", "Sem0", "Sem9", "Sem 1", "Sem10"})
        EXPECT_FALSE(gpa_status::isValid(bad)) << bad;
    EXPECT_FALSE(gpa_status::isSemester("CGPA"));
    EXPECT_TRUE(performance_status::isValid("Pass"));
    EXPECT_TRUE(performance_status::isValid("Fail"));
    EXPECT_FALSE(performance_status::isValid("Passed"));
}
