#pragma once

#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// What the bar and line charts plot, derived from the figures their callers pass: one place for the
// rules, tested without a window.
namespace tallyra::charts {

// The figures a chart was given, as a map whose values keep their JSON type (integer, decimal, text).
// Screens pass the reply's own object (a JsonValue), which keeps them exactly; a map built in QML also
// works, but QML has already turned its whole numbers into decimals.
QVariantMap figureMap(const QVariant &figures);

// One label on a value axis: its position on the axis and its text.
struct AxisTick {
    double value = 0;
    QString text;
    bool operator==(const AxisTick &) const = default;
};

// Ticks from `min` to `max` every `interval`, each labelled as a whole number (rounded). Empty for an
// interval that is not positive.
QList<AxisTick> wholeNumberTicks(double min, double max, double interval);

// The grade axis of the progression chart: "  5" … "  9" (two leading spaces, so they line up with
// "10" when left-aligned) and "10"; nothing elsewhere.
QString gradeAxisLabel(double value);

// Active backlogs of semesters 1 to 8 from a map "1".."8" → count as decimal text. A missing semester,
// or one whose count is no whole number (text or number), counts 0.
QList<double> backlogCounts(const QVariantMap &countBySemester);

// The SGPA a semester's entry plots at: a text read as a decimal number, or a floating-point number.
// Absent, null, a text that is no number, and a whole number (an integer, not a decimal) plot nothing.
std::optional<double> semesterGrade(const QVariant &entry);
// The SGPA line: (k, SGPA of semester k) for k = 1..8, skipping semesters without a value.
QList<QPointF> sgpaPoints(const QVariantMap &sgpaBySemester);
// The flat CGPA line: a point at the CGPA for every semester that has an SGPA point.
QList<QPointF> cgpaPoints(const QList<QPointF> &sgpaPoints, double cgpa);

// What a bar's tooltip says.
enum class BarTooltip {
    Count,                  // the value as a whole number: "4"
    WholePercentage,        // the value as a whole-number percentage: "87%"
    PercentageAndHeadCount, // "37.5%", then the head count of the group it stands for: "18"
};
// The tooltip's lines for a bar's value (and its group's total, for head counts).
QStringList barTooltipTexts(BarTooltip kind, double value, double groupTotal);

// A percentage in its shortest decimal form followed by "%" ("37.5%", "100.0%").
QString percentText(double percentage);
// The head count a percentage of a group stands for, rounded to a whole number.
qint64 headCount(double percentage, double groupTotal);

} // namespace tallyra::charts
