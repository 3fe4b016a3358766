#include "student_comparison.h"

#include "core/decimal_text.h"
#include "core/display_text.h"
#include "core/hall_ticket_text.h"

#include <algorithm>
#include <map>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace tallyra::comparison {

namespace {

// A field shown as its text, or "—" when the record lacks it (or has null there).
QString shown(const JsonValue &record, const char *key)
{
    if (!record.isObject() || !record.contains(key) || record.value(key).isNull())
        return notApplicable;
    const QString text = displayText(record.value(key));
    return text.isEmpty() ? notApplicable : text;
}

Better compared(std::optional<double> first, std::optional<double> second, bool higherIsBetter)
{
    if (!first || !second || *first == *second)
        return Better::Neither;
    return (*first > *second) == higherIsBetter ? Better::First : Better::Second;
}

// The CGPA, only for a student who passed: a student with backlogs has none, whatever the field holds.
QString cgpaText(const JsonValue &record)
{
    return record.value("performance").toString() == u"Passed"_s ? shown(record, "cgpa") : notApplicable;
}

std::optional<double> cgpa(const JsonValue &record)
{
    if (record.value("performance").toString() != u"Passed"_s)
        return std::nullopt;
    return readDecimal(record.value("cgpa"));
}

struct Scope {
    const char *label;
    const char *rank;
    const char *total;
};

constexpr Scope scopes[] = {
    {"Department in college", "cgparank_ycd", "total_students_ycd"},
    {"College", "cgparank_yc", "total_students_yc"},
    {"Department in university", "cgparank_yd", "total_students_yd"},
    {"University", "cgparank_y", "total_students_y"},
};

QString rankText(const JsonValue &record, const Scope &scope)
{
    const QString rank = shown(record, scope.rank);
    if (rank == notApplicable)
        return notApplicable;
    const QString total = shown(record, scope.total);
    return total == notApplicable ? rank : rank + u" of "_s + total;
}

QString enrolmentYear(const JsonValue &record)
{
    return record.value("Htno").toString().mid(4, 2);
}

struct Subject {
    QString name;
    QString grade;
};

// Every subject of the record by code, in the order first met; a later sitting replaces the grade.
std::vector<std::pair<QString, Subject>> subjectsByCode(const JsonValue &record)
{
    std::vector<std::pair<QString, Subject>> subjects;
    const JsonValue semesters = record.value("semester_data");
    for (qsizetype s = 0; s < semesters.size(); ++s) {
        const JsonValue list = semesters.at(s).value("subjects");
        for (qsizetype i = 0; i < list.size(); ++i) {
            const JsonValue subject = list.at(i);
            const QString code = displayText(subject.value("subcode"));
            if (code.isEmpty())
                continue;
            const Subject entry{displayText(subject.value("name")), displayText(subject.value("grade"))};
            auto kept = std::find_if(subjects.begin(), subjects.end(), [&](const auto &p) { return p.first == code; });
            if (kept == subjects.end())
                subjects.emplace_back(code, entry);
            else
                kept->second = entry;
        }
    }
    return subjects;
}

} // namespace

QVariantMap Row::toMap() const
{
    return {{u"label"_s, label}, {u"first"_s, first}, {u"second"_s, second}, {u"better"_s, int(better)}};
}

QVariantMap Student::toMap() const
{
    return {{u"name"_s, name}, {u"male"_s, male}, {u"college"_s, college}, {u"batch"_s, batch}, {u"number"_s, number}};
}

Student student(const JsonValue &record)
{
    if (!record.isObject())
        return {};
    Student student;
    student.name = displayText(record.value("Name"));
    student.male = record.value("gender").toString() == u"MALE"_s;
    student.college = displayText(record.value("college_name"));
    student.number = displayText(record.value("Htno"));
    student.batch = batchLine(displayText(record.value("department_name")), student.number);
    return student;
}

QList<Row> figureRows(const JsonValue &first, const JsonValue &second)
{
    return {
        {u"CGPA"_s, cgpaText(first), cgpaText(second), compared(cgpa(first), cgpa(second), true)},
        {u"Backlogs"_s, shown(first, "total_backlogs"), shown(second, "total_backlogs"),
         compared(readDecimal(first.value("total_backlogs")), readDecimal(second.value("total_backlogs")), false)},
        {u"Status"_s, shown(first, "performance"), shown(second, "performance"), Better::Neither},
    };
}

QList<Row> rankRows(const JsonValue &first, const JsonValue &second)
{
    QList<Row> rows;
    const bool sameBatch = first.isObject() && second.isObject() && enrolmentYear(first) == enrolmentYear(second);
    for (const Scope &scope : scopes) {
        Row row{QString::fromLatin1(scope.label), rankText(first, scope), rankText(second, scope)};
        if (sameBatch && QLatin1StringView(scope.rank) == "cgparank_y"_L1)
            row.better = compared(readDecimal(first.value(scope.rank)), readDecimal(second.value(scope.rank)), false);
        rows.append(row);
    }
    return rows;
}

QList<Row> subjectRows(const JsonValue &first, const JsonValue &second)
{
    QList<Row> rows;
    const auto theirs = subjectsByCode(second);
    for (const auto &[code, mine] : subjectsByCode(first)) {
        auto other = std::find_if(theirs.begin(), theirs.end(), [&](const auto &p) { return p.first == code; });
        if (other == theirs.end())
            continue;
        const int a = gradeWorth(mine.grade);
        const int b = gradeWorth(other->second.grade);
        Better better = Better::Neither;
        if (a >= 0 && b >= 0 && a != b)
            better = a > b ? Better::First : Better::Second;
        rows.append({code + u" · "_s + mine.name, mine.grade.isEmpty() ? notApplicable : mine.grade,
                     other->second.grade.isEmpty() ? notApplicable : other->second.grade, better});
    }
    return rows;
}

QList<QPointF> sgpaPoints(const JsonValue &record)
{
    std::map<double, double> bySemester;
    const JsonValue semesters = record.value("semester_data");
    for (qsizetype s = 0; s < semesters.size(); ++s) {
        const JsonValue entry = semesters.at(s);
        const std::optional<double> semester = readDecimal(entry.value("semester"));
        const std::optional<double> sgpa = readDecimal(entry.value("sgpa"));
        if (semester && sgpa)
            bySemester[*semester] = *sgpa;
    }
    QList<QPointF> points;
    for (const auto &[semester, sgpa] : bySemester)
        points.append({semester, sgpa});
    return points;
}

int gradeWorth(const QString &grade)
{
    static const std::map<QString, int> worth{{u"S"_s, 10}, {u"A"_s, 9}, {u"B"_s, 8}, {u"C"_s, 7},
                                              {u"D"_s, 6},  {u"E"_s, 5}, {u"F"_s, 0}, {u"Ab"_s, 0}};
    const auto found = worth.find(grade.trimmed());
    return found == worth.end() ? -1 : found->second;
}

} // namespace tallyra::comparison
