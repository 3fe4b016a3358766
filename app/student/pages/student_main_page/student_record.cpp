#include "student_record.h"

#include "core/display_text.h"

namespace tallyra {

namespace {

// Semester number (as text) → the semester's `field`, in the semesters' order.
nlohmann::ordered_json bySemester(const JsonValue &semesters, const char *field)
{
    nlohmann::ordered_json map = nlohmann::ordered_json::object();
    if (!semesters.isArray())
        return map;
    for (const JsonValue semester : semesters)
        map[displayText(semester.value("semester")).toStdString()] = semester.value(field).toNlohmann();
    return map;
}

} // namespace

StudentRecord StudentRecord::derive(const JsonValue &record)
{
    StudentRecord derived;
    derived.record = record;

    const JsonValue semesters = record.value("semester_data");
    nlohmann::ordered_json profile = record.toNlohmann();
    profile.erase("semester_data");
    profile["sgpa_semester_data"] = bySemester(semesters, "sgpa");
    profile["backlog_semester_data"] = bySemester(semesters, "backlogs");
    derived.profile = JsonValue::fromNlohmann(profile);

    nlohmann::ordered_json results = record.toNlohmann();
    for (const char *total : {"total_credits", "credits_earned", "total_backlogs"})
        results.erase(total);
    derived.results = JsonValue::fromNlohmann(results);

    derived.name = displayText(record.value("Name"));
    derived.activeYear = displayText(record.value("active_year"));
    derived.activeSemester = displayText(record.value("active_sem"));
    derived.departmentName = displayText(record.value("department_name"));
    derived.hallTicketNumber = displayText(record.value("Htno"));
    return derived;
}

} // namespace tallyra
