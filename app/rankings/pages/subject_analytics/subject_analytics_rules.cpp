#include "subject_analytics_rules.h"

#include "core/grade_shares.h"
#include "widgets/filter_widget/figure_reading.h"
#include "widgets/filter_widget/filter_selection.h"

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace tallyra::subject_analytics {

namespace {

// The summary's members, in the order the pie's map lists them.
constexpr std::array<const char *, 6> summaryKeys{"fail_count",     "pass_count",      "subject_name",
                                                  "total_appeared", "fail_percentage", "pass_percentage"};

bool nonEmptyArray(const JsonValue &value)
{
    return value.isArray() && !value.isEmpty();
}

} // namespace

Narrowing Narrowing::of(const QVariantMap &selection)
{
    return {selection.value(filters::collegeKey).toString() == filters::wholeUniversity,
            selection.value(filters::departmentKey).toString() == filters::allDepartments};
}

bool readable(const JsonValue &answer)
{
    const JsonValue stats = answer.value("stats");
    if (!stats.isArray())
        return false;
    for (const JsonValue &subject : stats)
        if (!subject.value("subject_name").isString())
            return false;
    return true;
}

SubjectLists deriveLists(const JsonValue &stats, Narrowing narrowing)
{
    SubjectLists lists;
    for (const JsonValue &subject : stats) {
        lists.names << subject.value("subject_name").toString();
        if (narrowing.allDepartments)
            continue;
        lists.failPercentages << figures::number(subject.value("fail_percentage"));
        lists.appearedCounts << subject.value("total_appeared").toInteger();
    }
    return lists;
}

const QStringList &gradeLabels()
{
    static const QStringList labels = [] {
        QStringList all;
        for (const auto &[label, key] : gradeShareKeys())
            all << label;
        return all;
    }();
    return labels;
}

std::optional<SubjectPick> pickSubject(const JsonValue &stats, const QString &name)
{
    SubjectPick pick;
    for (const JsonValue &subject : stats) {
        if (subject.value("subject_name").isString() && subject.value("subject_name").toString() == name) {
            pick.subject = subject;
            break;
        }
    }
    if (!pick.subject.isObject() || pick.subject.isEmpty())
        return pick;

    nlohmann::ordered_json summary = nlohmann::ordered_json::object();
    for (const char *key : summaryKeys) {
        const JsonValue value = pick.subject.value(key);
        const bool fits =
            value.isNull() || (key == std::string_view("subject_name") ? value.isString() : value.isNumber());
        if (!fits)
            return std::nullopt;
        summary[key] = value.toNlohmann();
    }
    pick.summary = JsonValue::fromNlohmann(summary);

    const JsonValue distribution = pick.subject.value("gpa_distribution");
    if (distribution.isNull() || (distribution.isObject() && distribution.isEmpty()))
        return pick;
    if (!distribution.isObject())
        return std::nullopt;
    const qint64 appeared = pick.subject.value("total_appeared").toInteger();
    for (const auto &[label, key] : gradeShareKeys()) {
        const JsonValue share = distribution.value(key);
        if (!share.isNumber())
            return std::nullopt;
        pick.gradePercentages << share.toDouble();
        pick.gradeTotals << appeared;
    }
    return pick;
}

SubjectSection sectionFor(const JsonValue &subject, Narrowing narrowing)
{
    if (!narrowing.wholeUniversity && !narrowing.allDepartments)
        return subject.contains("students") ? SubjectSection::Students : SubjectSection::None;
    if (narrowing.wholeUniversity && narrowing.allDepartments)
        return nonEmptyArray(subject.value("college_ranking")) && nonEmptyArray(subject.value("department_ranking"))
                   ? SubjectSection::Comparison
                   : SubjectSection::None;
    return SubjectSection::Comparison;
}

} // namespace tallyra::subject_analytics
