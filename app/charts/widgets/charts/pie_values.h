#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QVariant>

// What the result-breakdown pie and its legend show for a map of figures.
namespace tallyra::charts {

// One section of the pie, clockwise from 3 o'clock.
struct PieSection {
    double size = 0;
    QString title; // empty: the section carries no title
    QColor color;
    bool operator==(const PieSection &) const = default;
};

// The five sections in their fixed order: failed, detained, malpractice, passed, not attempted. A size is
// its percentage read as a decimal number; one that is absent or unreadable takes 0 (passed: 100). The
// title is the figure as received followed by "%" (a zero sent too: "0.0%"); a figure that is absent
// titles its section with the size it fell back to, or not at all when that is 0.
QList<PieSection> pieSections(const QVariantMap &figures);

// One row of the legend under the pie.
struct LegendRow {
    QString label;
    QColor color;
    qint64 count = 0;
    bool operator==(const LegendRow &) const = default;
};

// "Strength" (from `strengthKey`), "Passed" and "Failed" always; then "Not-Attempted", "Malpractice" and
// "Detained", each only when its count is present and not 0. A count that is no whole number shows 0.
QList<LegendRow> legendRows(const QVariantMap &figures, const QString &strengthKey);

} // namespace tallyra::charts
