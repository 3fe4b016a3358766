#pragma once

#include <QObject>
#include <QPointF>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace tallyra::charts {

// The charts' rules for their QML views (ChartValues.sgpaPoints(data), ...): the views only lay out what
// these derive from the figures their callers pass.
class ChartValues : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE qreal gpaGaugeSweep(qreal value) const;
    Q_INVOKABLE QString gpaGaugeFigure(qreal sweep) const;
    Q_INVOKABLE qreal creditsGaugeSweep(qreal earned, qreal total) const;
    Q_INVOKABLE QString creditsGaugeFigure(qreal sweep, qreal total) const;
    // A credits figure with one decimal (the gauge's total).
    Q_INVOKABLE QString creditsText(qreal credits) const;
    Q_INVOKABLE qreal genderRingSweep(qreal malePercentage) const;

    // The figures are a JsonValue object (kept exactly) or a map (see figureMap).
    Q_INVOKABLE QVariantList backlogCounts(const QVariant &countBySemester) const;
    Q_INVOKABLE QVariantList sgpaPoints(const QVariant &sgpaBySemester) const;
    Q_INVOKABLE QVariantList cgpaPoints(const QVariant &sgpaBySemester, qreal cgpa) const;
    // The legend rows as maps: label, color, count.
    Q_INVOKABLE QVariantList legendRows(const QVariant &figures, const QString &strengthKey) const;
};

} // namespace tallyra::charts
