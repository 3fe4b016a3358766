#pragma once

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

// Every remote procedure and the edge function, by name and with their parameter names, so that a screen
// builds a call with a function here and cannot misspell either. The values go through the conventions of
// value_conventions.h (hall ticket number as integer or text, branch code, GPA and performance status).
namespace tallyra {

struct RpcCall {
    QString name;
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
};

struct FunctionCall {
    QString name;
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
};

namespace rpc {

// Lookup lists (no parameters).
RpcCall fetch_enrollment_years();
RpcCall fetch_yc();
RpcCall fetch_yd();
RpcCall fetch_ycd();

// Student record. `htno` is the 12-digit text; the calls that take it as an integer convert it and throw
// BackendError (kind Usage) for anything else.
RpcCall check_x_real(const QString &uid);
RpcCall get_student_data(const QString &htno);
RpcCall check_htno_exists(const QString &htno);
RpcCall insert_missing_htno(const QString &htno);

// Calculators.
RpcCall semester_done_count(const QString &branchCode);
RpcCall get_subjects_by_semester(int semesterNumber, const QString &branchCode);
RpcCall fetch_sem_credits(const QString &branchCode, int semestersDone);

// Filtered statistics, one call per variant. Years, colleges and departments are the texts of the lookup
// lists; `gpaStatus` is "CGPA" or "Sem1"…"Sem8", `semStatus` only "Sem1"…"Sem8", `performanceStatus`
// "Pass" or "Fail".
RpcCall collegeranking_y(const QString &year, const QString &gpaStatus);
RpcCall collegeranking_yd(const QString &year, const QString &department, const QString &gpaStatus);

RpcCall departmentranking_y(const QString &year, const QString &gpaStatus);
RpcCall departmentranking_yc(const QString &year, const QString &college, const QString &gpaStatus);

RpcCall studentranking_py(const QString &performanceStatus, const QString &year, const QString &gpaStatus);
RpcCall studentranking_pyc(const QString &performanceStatus, const QString &year, const QString &college,
                           const QString &gpaStatus);
RpcCall studentranking_pyd(const QString &performanceStatus, const QString &year, const QString &department,
                           const QString &gpaStatus);
RpcCall studentranking_pycd(const QString &performanceStatus, const QString &year, const QString &college,
                            const QString &department, const QString &gpaStatus);

RpcCall subjectanalytics_y(const QString &year, const QString &semStatus);
RpcCall subjectanalytics_yc(const QString &year, const QString &college, const QString &semStatus);
RpcCall subjectanalytics_yd(const QString &year, const QString &department, const QString &semStatus);
RpcCall subjectanalytics_ycd(const QString &year, const QString &college, const QString &department,
                             const QString &semStatus);

RpcCall semesterranking_y(const QString &year);
RpcCall semesterranking_yc(const QString &year, const QString &college);
RpcCall semesterranking_yd(const QString &year, const QString &department);
RpcCall semesterranking_ycd(const QString &year, const QString &college, const QString &department);

RpcCall studentbody_y(const QString &year);
RpcCall studentbody_yc(const QString &year, const QString &college);
RpcCall studentbody_yd(const QString &year, const QString &department);
RpcCall studentbody_ycd(const QString &year, const QString &college, const QString &department);

// Usage counters: the student form carries the hall ticket number as text, the other form never does.
RpcCall increment_feature_usage(const QString &htno, const QString &uid, const QString &featureColumn);
RpcCall increment_feature_usage_non_student(const QString &uid, const QString &featureColumn);

// Content.
RpcCall get_active_banners();
RpcCall get_developers_profile();

// The names of all procedures above, in this order.
const QStringList &procedureNames();

} // namespace rpc

namespace functions {
// The edge function that brings a student's record up to date (body: the uid).
FunctionCall update_source(const QString &uid);
} // namespace functions

} // namespace tallyra
