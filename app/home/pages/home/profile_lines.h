#pragma once

#include <QString>

// The drawer's profile card lines, built from the values the hub was created with.
namespace tallyra::profile_lines {

// "1" → "st", "2" → "nd", "3" → "rd", anything else → "th".
QString ordinalSuffix(const QString &value);
// "2nd Year/ 3rd Semester".
QString yearLine(const QString &activeYear, const QString &activeSemester);
// "CSE : 2020 - 2024": the batch starts in "20" + the hall ticket number's digits 5 and 6.
QString batchLine(const QString &department, const QString &hallTicketNumber);

} // namespace tallyra::profile_lines
