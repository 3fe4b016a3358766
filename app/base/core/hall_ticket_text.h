#pragma once

#include "core/json_value.h"

#include <QString>

// The texts a student's record is introduced with on the profile, the home hub and the search screen.
namespace tallyra {

// "st", "nd", "rd" after a year or semester equal to the number 1, 2 or 3; "th" after anything else.
QString ordinalSuffix(const JsonValue &number);

// "3rd Year/ 5th Semester".
QString yearSemesterLine(const JsonValue &year, const JsonValue &semester);

// "CSE : 2020 - 2024": the department, then the enrolment year (hall ticket characters 4–5 after "20") and
// the year four later. A hall ticket text without two digits there gives the department alone.
QString batchLine(const QString &department, const QString &hallTicketText);

} // namespace tallyra
