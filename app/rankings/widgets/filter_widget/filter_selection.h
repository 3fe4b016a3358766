#pragma once

#include "backend/rpc_catalogue.h"

#include <QString>
#include <QVariantMap>

#include <optional>

// What the analytics screens are narrowed by: a map with "year", "college" ("KU": the whole university) and
// "department" ("All": every department), to which a screen adds its own keys ("gpaStatus",
// "performance_status", "semNum"), and the rule that turns it into one procedure of the screen's family.
namespace tallyra::filters {

inline const QString yearKey = QStringLiteral("year");
inline const QString collegeKey = QStringLiteral("college");
inline const QString departmentKey = QStringLiteral("department");
inline const QString gpaStatusKey = QStringLiteral("gpaStatus");
inline const QString performanceStatusKey = QStringLiteral("performance_status");
inline const QString semNumKey = QStringLiteral("semNum");

inline const QString wholeUniversity = QStringLiteral("KU");
inline const QString allDepartments = QStringLiteral("All");

// The procedure families, each with one procedure per filter combination it serves.
enum class Family {
    CollegeRanking,    // _y, _yd
    DepartmentRanking, // _y, _yc
    StudentRanking,    // _py, _pyc, _pyd, _pycd
    SubjectAnalytics,  // _y, _yc, _yd, _ycd
    SemesterRanking,   // _y, _yc, _yd, _ycd
    StudentBody,       // _y, _yc, _yd, _ycd
};

// What the debug log says of a selection a family has no procedure for (a college on the college ranking,
// a department on the department ranking).
inline const QString invalidCombination = QStringLiteral("Invalid filter combination");

// Where every screen starts: the enrolment year of the hall ticket number ("20" and its fifth and sixth
// digits), the whole university, every department. A number too short for a year gives an empty year.
QVariantMap initialSelection(const QString &hallTicketNumber);

// A selection as the filter sheets give it.
QVariantMap selection(const QString &year, const QString &college, const QString &department);

// "CGPA" for the first tab of a ranking, "Sem1" … "Sem8" for the semester tabs.
QString gpaStatusForTab(int tabIndex);

// The family's procedure for the selection, with the selection's values and the screen's own keys under
// the family's parameter names; none for a narrowing the family lacks.
std::optional<RpcCall> procedureFor(Family family, const QVariantMap &selection);

} // namespace tallyra::filters
