#pragma once

#include <QString>

#include <optional>

// How the procedures expect their values (hall ticket number, branch code, GPA status, performance status).
namespace tallyra {

namespace htno {
// Exactly 12 decimal digits.
bool isValid(const QString &htno);
// The number the procedures that take "HTNO as integer" expect; empty for anything but 12 digits.
std::optional<qint64> toInteger(const QString &htno);
// The five characters at offsets 4–8: the two-digit enrolment year and the three-digit branch.
QString branchCode(const QString &htno);
} // namespace htno

namespace gpa_status {
inline const QString cgpa = QStringLiteral("CGPA");
// "Sem1" … "Sem8"; empty for a semester outside 1–8.
QString semester(int number);
// "CGPA" or "Sem1" … "Sem8".
bool isValid(const QString &status);
// "Sem1" … "Sem8" only (the subject analytics take no "CGPA").
bool isSemester(const QString &status);
} // namespace gpa_status

namespace performance_status {
inline const QString pass = QStringLiteral("Pass");
inline const QString fail = QStringLiteral("Fail");
bool isValid(const QString &status);
} // namespace performance_status

} // namespace tallyra
