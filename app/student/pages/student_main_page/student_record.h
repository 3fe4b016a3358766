#pragma once

#include "core/json_value.h"

#include <QString>

namespace tallyra {

// A student's record as the main screen hands it to its tabs: the record itself, the profile's copy
// (without the semesters, with the SGPA and backlogs of each semester keyed by semester number) and the
// results' copy (without the credit and backlog totals), and the five texts the home hub is given.
struct StudentRecord {
    JsonValue record;
    JsonValue profile;
    JsonValue results;
    QString name;
    QString activeYear;
    QString activeSemester;
    QString departmentName;
    QString hallTicketNumber;

    // Copies only: `record` stays as the backend sent it. When two semesters share a number, the later
    // one's figures win.
    static StudentRecord derive(const JsonValue &record);
};

} // namespace tallyra
