#pragma once

#include "core/json_value.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace tallyra {

// One rank box: the group's title, the student's rank in it and the group's size, in the group's colour.
// Every rank layout shows four, always in this order: department within the college (amber), college
// (sky blue), department across the university (rose pink), the whole university "KU" (accent green).
struct ScopeRank {
    Q_GADGET
    QML_VALUE_TYPE(scopeRank)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString rank MEMBER rank)
    Q_PROPERTY(QString total MEMBER total)
    Q_PROPERTY(QColor color MEMBER color)

public:
    QString title;
    QString rank;
    QString total;
    QColor color;

    bool operator==(const ScopeRank &) const = default;
};

namespace scope_ranks {

// The profile's CGPA ranks: a rank that is null shows "--", as do a college and the university-wide
// department title that are null; group sizes show as their text.
QList<ScopeRank> cgpaRanks(const JsonValue &record);
// One semester's SGPA ranks with the record's titles and group sizes: a missing title or rank shows "--".
QList<ScopeRank> sgpaRanks(const JsonValue &semester, const JsonValue &record);
// The ranks a search hands over (`clg_dep`, `clg`, `dep`, `year`, their `_tot`s, `dep_name`, `clg_name`),
// every value shown as its text.
QList<ScopeRank> fromRanksInput(const QVariantMap &ranks);

// For QML: the boxes as a list of values.
QVariantList toVariantList(const QList<ScopeRank> &ranks);

} // namespace scope_ranks

} // namespace tallyra
