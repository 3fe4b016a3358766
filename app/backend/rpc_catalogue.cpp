#include "rpc_catalogue.h"

#include "backend_error.h"
#include "value_conventions.h"

namespace tallyra {

namespace {

using Json = nlohmann::ordered_json;

std::string text(const QString &value)
{
    return value.toStdString();
}

qint64 htnoNumber(const QString &value)
{
    const std::optional<qint64> number = htno::toInteger(value);
    if (!number)
        throw BackendError(BackendError::Kind::Usage,
                           QStringLiteral("Not a 12-digit hall ticket number: \"%1\"").arg(value));
    return *number;
}

RpcCall call(const char *name, Json params = Json::object())
{
    return RpcCall{QString::fromLatin1(name), std::move(params)};
}

// Parameter names, spelled once. The college and department parameters differ by family on the server.
constexpr const char *htnoInput = "htno_input";
constexpr const char *uidParam = "uid";
constexpr const char *branchCodeInput = "branch_code_input";
constexpr const char *branchCodeParam = "branch_code_param";
constexpr const char *semesterNumber = "semester_number";
constexpr const char *semestersDone = "semesters_done";
constexpr const char *yearInput = "year_input";
constexpr const char *gpaStatus = "gpa_status";
constexpr const char *semStatus = "sem_status";
constexpr const char *performanceStatus = "performance_status";
constexpr const char *deptName = "dept_name";
constexpr const char *collegeNameParam = "college_name_param";
constexpr const char *departmentNameParam = "department_name_param";
constexpr const char *collegeNameInput = "college_name_input";
constexpr const char *departmentName = "department_name";
constexpr const char *htnoParam = "htno";
constexpr const char *featureColumn = "feature_column";

} // namespace

namespace rpc {

RpcCall fetch_enrollment_years() { return call("fetch_enrollment_years"); }
RpcCall fetch_yc() { return call("fetch_yc"); }
RpcCall fetch_yd() { return call("fetch_yd"); }
RpcCall fetch_ycd() { return call("fetch_ycd"); }

RpcCall check_x_real(const QString &uid)
{
    return call("check_x_real", {{uidParam, text(uid)}});
}

RpcCall get_student_data(const QString &htno)
{
    return call("get_student_data", {{htnoInput, htnoNumber(htno)}});
}

RpcCall check_htno_exists(const QString &htno)
{
    return call("check_htno_exists", {{htnoInput, htnoNumber(htno)}});
}

RpcCall insert_missing_htno(const QString &htno)
{
    return call("insert_missing_htno", {{htnoInput, text(htno)}});
}

RpcCall semester_done_count(const QString &branchCode)
{
    return call("semester_done_count", {{branchCodeInput, text(branchCode)}});
}

RpcCall get_subjects_by_semester(int semester, const QString &branchCode)
{
    return call("get_subjects_by_semester", {{semesterNumber, semester}, {branchCodeParam, text(branchCode)}});
}

RpcCall fetch_sem_credits(const QString &branchCode, int semesters)
{
    // The count travels as its decimal text.
    return call("fetch_sem_credits", {{branchCodeParam, text(branchCode)}, {semestersDone, std::to_string(semesters)}});
}

RpcCall collegeranking_y(const QString &year, const QString &gpa)
{
    return call("collegeranking_y", {{yearInput, text(year)}, {gpaStatus, text(gpa)}});
}

RpcCall collegeranking_yd(const QString &year, const QString &department, const QString &gpa)
{
    return call("collegeranking_yd", {{yearInput, text(year)}, {deptName, text(department)}, {gpaStatus, text(gpa)}});
}

RpcCall departmentranking_y(const QString &year, const QString &gpa)
{
    return call("departmentranking_y", {{yearInput, text(year)}, {gpaStatus, text(gpa)}});
}

RpcCall departmentranking_yc(const QString &year, const QString &college, const QString &gpa)
{
    return call("departmentranking_yc",
                {{yearInput, text(year)}, {collegeNameParam, text(college)}, {gpaStatus, text(gpa)}});
}

RpcCall studentranking_py(const QString &performance, const QString &year, const QString &gpa)
{
    return call("studentranking_py",
                {{performanceStatus, text(performance)}, {yearInput, text(year)}, {gpaStatus, text(gpa)}});
}

RpcCall studentranking_pyc(const QString &performance, const QString &year, const QString &college, const QString &gpa)
{
    return call("studentranking_pyc", {{performanceStatus, text(performance)},
                                       {yearInput, text(year)},
                                       {collegeNameParam, text(college)},
                                       {gpaStatus, text(gpa)}});
}

RpcCall studentranking_pyd(const QString &performance, const QString &year, const QString &department,
                           const QString &gpa)
{
    return call("studentranking_pyd", {{performanceStatus, text(performance)},
                                       {yearInput, text(year)},
                                       {departmentNameParam, text(department)},
                                       {gpaStatus, text(gpa)}});
}

RpcCall studentranking_pycd(const QString &performance, const QString &year, const QString &college,
                            const QString &department, const QString &gpa)
{
    return call("studentranking_pycd", {{performanceStatus, text(performance)},
                                        {yearInput, text(year)},
                                        {collegeNameParam, text(college)},
                                        {departmentNameParam, text(department)},
                                        {gpaStatus, text(gpa)}});
}

RpcCall subjectanalytics_y(const QString &year, const QString &sem)
{
    return call("subjectanalytics_y", {{yearInput, text(year)}, {semStatus, text(sem)}});
}

RpcCall subjectanalytics_yc(const QString &year, const QString &college, const QString &sem)
{
    return call("subjectanalytics_yc", {{yearInput, text(year)}, {collegeNameParam, text(college)}, {semStatus, text(sem)}});
}

RpcCall subjectanalytics_yd(const QString &year, const QString &department, const QString &sem)
{
    return call("subjectanalytics_yd",
                {{yearInput, text(year)}, {departmentNameParam, text(department)}, {semStatus, text(sem)}});
}

RpcCall subjectanalytics_ycd(const QString &year, const QString &college, const QString &department, const QString &sem)
{
    return call("subjectanalytics_ycd", {{yearInput, text(year)},
                                         {collegeNameParam, text(college)},
                                         {departmentNameParam, text(department)},
                                         {semStatus, text(sem)}});
}

RpcCall semesterranking_y(const QString &year)
{
    return call("semesterranking_y", {{yearInput, text(year)}});
}

RpcCall semesterranking_yc(const QString &year, const QString &college)
{
    return call("semesterranking_yc", {{yearInput, text(year)}, {collegeNameInput, text(college)}});
}

RpcCall semesterranking_yd(const QString &year, const QString &department)
{
    return call("semesterranking_yd", {{yearInput, text(year)}, {departmentName, text(department)}});
}

RpcCall semesterranking_ycd(const QString &year, const QString &college, const QString &department)
{
    return call("semesterranking_ycd",
                {{yearInput, text(year)}, {collegeNameInput, text(college)}, {departmentName, text(department)}});
}

RpcCall studentbody_y(const QString &year)
{
    return call("studentbody_y", {{yearInput, text(year)}});
}

RpcCall studentbody_yc(const QString &year, const QString &college)
{
    return call("studentbody_yc", {{yearInput, text(year)}, {collegeNameInput, text(college)}});
}

RpcCall studentbody_yd(const QString &year, const QString &department)
{
    return call("studentbody_yd", {{yearInput, text(year)}, {departmentName, text(department)}});
}

RpcCall studentbody_ycd(const QString &year, const QString &college, const QString &department)
{
    return call("studentbody_ycd",
                {{yearInput, text(year)}, {collegeNameInput, text(college)}, {departmentName, text(department)}});
}

RpcCall increment_feature_usage(const QString &htno, const QString &uid, const QString &feature)
{
    return call("increment_feature_usage", {{htnoParam, text(htno)}, {uidParam, text(uid)}, {featureColumn, text(feature)}});
}

RpcCall increment_feature_usage_non_student(const QString &uid, const QString &feature)
{
    return call("increment_feature_usage_non_student", {{uidParam, text(uid)}, {featureColumn, text(feature)}});
}

RpcCall get_active_banners() { return call("get_active_banners"); }
RpcCall get_developers_profile() { return call("get_developers_profile"); }

const QStringList &procedureNames()
{
    static const QStringList names = {
        QStringLiteral("fetch_enrollment_years"), QStringLiteral("fetch_yc"), QStringLiteral("fetch_yd"),
        QStringLiteral("fetch_ycd"), QStringLiteral("check_x_real"), QStringLiteral("get_student_data"),
        QStringLiteral("check_htno_exists"), QStringLiteral("insert_missing_htno"),
        QStringLiteral("semester_done_count"), QStringLiteral("get_subjects_by_semester"),
        QStringLiteral("fetch_sem_credits"), QStringLiteral("collegeranking_y"), QStringLiteral("collegeranking_yd"),
        QStringLiteral("departmentranking_y"), QStringLiteral("departmentranking_yc"),
        QStringLiteral("studentranking_py"), QStringLiteral("studentranking_pyc"), QStringLiteral("studentranking_pyd"),
        QStringLiteral("studentranking_pycd"), QStringLiteral("subjectanalytics_y"), QStringLiteral("subjectanalytics_yc"),
        QStringLiteral("subjectanalytics_yd"), QStringLiteral("subjectanalytics_ycd"), QStringLiteral("semesterranking_y"),
        QStringLiteral("semesterranking_yc"), QStringLiteral("semesterranking_yd"), QStringLiteral("semesterranking_ycd"),
        QStringLiteral("studentbody_y"), QStringLiteral("studentbody_yc"), QStringLiteral("studentbody_yd"),
        QStringLiteral("studentbody_ycd"), QStringLiteral("increment_feature_usage"),
        QStringLiteral("increment_feature_usage_non_student"), QStringLiteral("get_active_banners"),
        QStringLiteral("get_developers_profile"),
    };
    return names;
}

} // namespace rpc

namespace functions {

FunctionCall update_source(const QString &uid)
{
    return FunctionCall{QStringLiteral("update_source"), {{"uid", uid.toStdString()}}};
}

} // namespace functions

} // namespace tallyra
