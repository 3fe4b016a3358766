#pragma once

#include "core/json_value.h"

#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

// How the subject analytics read an answer: the subjects' lists for the selector and the subject-ranking
// chart, what picking a subject gives, and what the view shows under a picked subject.
namespace tallyra::subject_analytics {

// The narrowing an answer was fetched for.
struct Narrowing {
    bool wholeUniversity = true; // college "KU"
    bool allDepartments = true;  // department "All"

    static Narrowing of(const QVariantMap &selection);
};

// Whether an answer can be shown: an object whose "stats" is an array of subjects, each an object with a
// "subject_name" text. Anything else is a failed fetch.
bool readable(const JsonValue &answer);

// The three parallel lists drawn from the subjects, in received order: every subject's name; and, only
// with one department chosen (the subject-ranking card), each one's fail percentage and appeared count.
struct SubjectLists {
    QStringList names;
    QVariantList failPercentages;
    QVariantList appearedCounts;
};
SubjectLists deriveLists(const JsonValue &stats, Narrowing narrowing);

// The grade labels of the grade chart, in order.
const QStringList &gradeLabels();

// A picked subject: the first subject carrying the name (null when none does), its summary for the pie
// and its grade distribution (both empty when no subject carries the name; the distribution also when
// the subject has none).
struct SubjectPick {
    JsonValue subject;
    // An object of the summary's figures as the subject carries them (JSON types kept for the pie).
    JsonValue summary;
    QVariantList gradePercentages; // one per grade label, or empty
    QVariantList gradeTotals;      // the subject's "total_appeared" once per grade label, or empty
};
// Empty when the subject's figures cannot be read (a grade percentage missing or not a number, a figure
// of the summary that is not a number, a distribution that is not an object): the pick is abandoned.
std::optional<SubjectPick> pickSubject(const JsonValue &stats, const QString &name);

// What follows the pie and the grade chart of a picked subject.
enum class SubjectSection {
    None,
    Comparison, // the college/department comparison card
    Students,   // the students table
};
SubjectSection sectionFor(const JsonValue &subject, Narrowing narrowing);

} // namespace tallyra::subject_analytics
