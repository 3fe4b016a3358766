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

// Every procedure's name, spelled once: the builders below and procedureNames() read this table.
#define TALLYRA_PROCEDURES(X)                                                                                          \
    X(fetch_enrollment_years)                                                                                          \
    X(fetch_yc)                                                                                                        \
    X(fetch_yd)                                                                                                        \
    X(fetch_ycd)                                                                                                       \
    X(check_x_real)                                                                                                    \
    X(get_student_data)                                                                                                \
    X(check_htno_exists)                                                                                               \
    X(insert_missing_htno)                                                                                             \
    X(semester_done_count)                                                                                             \
    X(get_subjects_by_semester)                                                                                        \
    X(fetch_sem_credits)                                                                                               \
    X(collegeranking_y)                                                                                                \
    X(collegeranking_yd)                                                                                               \
    X(departmentranking_y)                                                                                             \
    X(departmentranking_yc)                                                                                            \
    X(studentranking_py)                                                                                               \
    X(studentranking_pyc)                                                                                              \
    X(studentranking_pyd)                                                                                              \
    X(studentranking_pycd)                                                                                             \
    X(subjectanalytics_y)                                                                                              \
    X(subjectanalytics_yc)                                                                                             \
    X(subjectanalytics_yd)                                                                                             \
    X(subjectanalytics_ycd)                                                                                            \
    X(semesterranking_y)                                                                                               \
    X(semesterranking_yc)                                                                                              \
    X(semesterranking_yd)                                                                                              \
    X(semesterranking_ycd)                                                                                             \
    X(studentbody_y)                                                                                                   \
    X(studentbody_yc)                                                                                                  \
    X(studentbody_yd)                                                                                                  \
    X(studentbody_ycd)                                                                                                 \
    X(increment_feature_usage)                                                                                         \
    X(increment_feature_usage_non_student)                                                                             \
    X(get_active_banners)                                                                                              \
    X(get_developers_profile)

namespace procedure {
#define TALLYRA_PROCEDURE_NAME(name) constexpr const char *name = #name;
TALLYRA_PROCEDURES(TALLYRA_PROCEDURE_NAME)
#undef TALLYRA_PROCEDURE_NAME
} // namespace procedure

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

RpcCall fetch_enrollment_years()
{
    return call(procedure::fetch_enrollment_years);
}
RpcCall fetch_yc()
{
    return call(procedure::fetch_yc);
}
RpcCall fetch_yd()
{
    return call(procedure::fetch_yd);
}
RpcCall fetch_ycd()
{
    return call(procedure::fetch_ycd);
}

RpcCall check_x_real(const QString &uid)
{
    return call(procedure::check_x_real, {{uidParam, text(uid)}});
}

RpcCall get_student_data(const QString &htno)
{
    return call(procedure::get_student_data, {{htnoInput, htnoNumber(htno)}});
}

RpcCall check_htno_exists(const QString &htno)
{
    return call(procedure::check_htno_exists, {{htnoInput, htnoNumber(htno)}});
}

RpcCall insert_missing_htno(const QString &htno)
{
    return call(procedure::insert_missing_htno, {{htnoInput, text(htno)}});
}

RpcCall semester_done_count(const QString &branchCode)
{
    return call(procedure::semester_done_count, {{branchCodeInput, text(branchCode)}});
}

RpcCall get_subjects_by_semester(int semester, const QString &branchCode)
{
    return call(procedure::get_subjects_by_semester, {{semesterNumber, semester}, {branchCodeParam, text(branchCode)}});
}

RpcCall fetch_sem_credits(const QString &branchCode, int semesters)
{
    // The count travels as its decimal text.
    return call(procedure::fetch_sem_credits,
                {{branchCodeParam, text(branchCode)}, {semestersDone, std::to_string(semesters)}});
}

RpcCall collegeranking_y(const QString &year, const QString &gpa)
{
    return call(procedure::collegeranking_y, {{yearInput, text(year)}, {gpaStatus, text(gpa)}});
}

RpcCall collegeranking_yd(const QString &year, const QString &department, const QString &gpa)
{
    return call(procedure::collegeranking_yd,
                {{yearInput, text(year)}, {deptName, text(department)}, {gpaStatus, text(gpa)}});
}

RpcCall departmentranking_y(const QString &year, const QString &gpa)
{
    return call(procedure::departmentranking_y, {{yearInput, text(year)}, {gpaStatus, text(gpa)}});
}

RpcCall departmentranking_yc(const QString &year, const QString &college, const QString &gpa)
{
    return call(procedure::departmentranking_yc,
                {{yearInput, text(year)}, {collegeNameParam, text(college)}, {gpaStatus, text(gpa)}});
}

RpcCall studentranking_py(const QString &performance, const QString &year, const QString &gpa)
{
    return call(procedure::studentranking_py,
                {{performanceStatus, text(performance)}, {yearInput, text(year)}, {gpaStatus, text(gpa)}});
}

RpcCall studentranking_pyc(const QString &performance, const QString &year, const QString &college, const QString &gpa)
{
    return call(procedure::studentranking_pyc, {{performanceStatus, text(performance)},
                                                {yearInput, text(year)},
                                                {collegeNameParam, text(college)},
                                                {gpaStatus, text(gpa)}});
}

RpcCall studentranking_pyd(const QString &performance, const QString &year, const QString &department,
                           const QString &gpa)
{
    return call(procedure::studentranking_pyd, {{performanceStatus, text(performance)},
                                                {yearInput, text(year)},
                                                {departmentNameParam, text(department)},
                                                {gpaStatus, text(gpa)}});
}

RpcCall studentranking_pycd(const QString &performance, const QString &year, const QString &college,
                            const QString &department, const QString &gpa)
{
    return call(procedure::studentranking_pycd, {{performanceStatus, text(performance)},
                                                 {yearInput, text(year)},
                                                 {collegeNameParam, text(college)},
                                                 {departmentNameParam, text(department)},
                                                 {gpaStatus, text(gpa)}});
}

RpcCall subjectanalytics_y(const QString &year, const QString &sem)
{
    return call(procedure::subjectanalytics_y, {{yearInput, text(year)}, {semStatus, text(sem)}});
}

RpcCall subjectanalytics_yc(const QString &year, const QString &college, const QString &sem)
{
    return call(procedure::subjectanalytics_yc,
                {{yearInput, text(year)}, {collegeNameParam, text(college)}, {semStatus, text(sem)}});
}

RpcCall subjectanalytics_yd(const QString &year, const QString &department, const QString &sem)
{
    return call(procedure::subjectanalytics_yd,
                {{yearInput, text(year)}, {departmentNameParam, text(department)}, {semStatus, text(sem)}});
}

RpcCall subjectanalytics_ycd(const QString &year, const QString &college, const QString &department, const QString &sem)
{
    return call(procedure::subjectanalytics_ycd, {{yearInput, text(year)},
                                                  {collegeNameParam, text(college)},
                                                  {departmentNameParam, text(department)},
                                                  {semStatus, text(sem)}});
}

RpcCall semesterranking_y(const QString &year)
{
    return call(procedure::semesterranking_y, {{yearInput, text(year)}});
}

RpcCall semesterranking_yc(const QString &year, const QString &college)
{
    return call(procedure::semesterranking_yc, {{yearInput, text(year)}, {collegeNameInput, text(college)}});
}

RpcCall semesterranking_yd(const QString &year, const QString &department)
{
    return call(procedure::semesterranking_yd, {{yearInput, text(year)}, {departmentName, text(department)}});
}

RpcCall semesterranking_ycd(const QString &year, const QString &college, const QString &department)
{
    return call(procedure::semesterranking_ycd,
                {{yearInput, text(year)}, {collegeNameInput, text(college)}, {departmentName, text(department)}});
}

RpcCall studentbody_y(const QString &year)
{
    return call(procedure::studentbody_y, {{yearInput, text(year)}});
}

RpcCall studentbody_yc(const QString &year, const QString &college)
{
    return call(procedure::studentbody_yc, {{yearInput, text(year)}, {collegeNameInput, text(college)}});
}

RpcCall studentbody_yd(const QString &year, const QString &department)
{
    return call(procedure::studentbody_yd, {{yearInput, text(year)}, {departmentName, text(department)}});
}

RpcCall studentbody_ycd(const QString &year, const QString &college, const QString &department)
{
    return call(procedure::studentbody_ycd,
                {{yearInput, text(year)}, {collegeNameInput, text(college)}, {departmentName, text(department)}});
}

RpcCall increment_feature_usage(const QString &htno, const QString &uid, const QString &feature)
{
    return call(procedure::increment_feature_usage,
                {{htnoParam, text(htno)}, {uidParam, text(uid)}, {featureColumn, text(feature)}});
}

RpcCall increment_feature_usage_non_student(const QString &uid, const QString &feature)
{
    return call(procedure::increment_feature_usage_non_student,
                {{uidParam, text(uid)}, {featureColumn, text(feature)}});
}

RpcCall get_active_banners()
{
    return call(procedure::get_active_banners);
}
RpcCall get_developers_profile()
{
    return call(procedure::get_developers_profile);
}

const QStringList &procedureNames()
{
    static const QStringList names = {
#define TALLYRA_PROCEDURE_ENTRY(name) QStringLiteral(#name),
        TALLYRA_PROCEDURES(TALLYRA_PROCEDURE_ENTRY)
#undef TALLYRA_PROCEDURE_ENTRY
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
