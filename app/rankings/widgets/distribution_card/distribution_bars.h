#pragma once

#include "core/json_value.h"

#include <QColor>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace tallyra {

namespace distribution {

// The bars of one distribution: a label, a percentage and the head count 100 % stands for, per bar.
struct Bars {
    QStringList labels;
    QVariantList percentages;
    QVariantList totals;
};

// "9 to 10" … "5 to 6" of the students who passed; every bar 0 when the object lacks the top bucket.
Bars gpaBars(const JsonValue &gpaDistribution, qint64 passCount);
// Backlog counts of the students who failed: "1" … "5", "5+" for an object of at most 12 keys (a
// semester), "1" … "10", "10+" for one of 13 keys or more (the whole course).
Bars backlogBars(const JsonValue &backlogDistribution, qint64 failCount);
// The card's height for the window's width: 520 above 400, 510 between 350 and 400, 480 otherwise.
qreal cardHeight(qreal windowWidth);

} // namespace distribution

// What the distribution card draws from the figures it is given: in GPA mode the GPA distribution in
// accent green, otherwise the backlog distribution in alert red. Without both head counts there is
// nothing to scale the bars' head counts by, and the card shows that instead of a chart.
class DistributionBars : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The answer's "gpa_distribution" and "backlogs_distribution" objects (JsonValues; empty: none).
    Q_PROPERTY(QVariant gpaDistribution READ gpaDistribution WRITE setGpaDistribution NOTIFY changed)
    Q_PROPERTY(QVariant backlogDistribution READ backlogDistribution WRITE setBacklogDistribution NOTIFY changed)
    // Whole numbers, or undefined when the answer has none.
    Q_PROPERTY(QVariant passCount READ passCount WRITE setPassCount NOTIFY changed)
    Q_PROPERTY(QVariant failCount READ failCount WRITE setFailCount NOTIFY changed)
    Q_PROPERTY(bool gpaMode READ gpaMode WRITE setGpaMode NOTIFY changed)

    Q_PROPERTY(QStringList labels READ labels NOTIFY changed)
    Q_PROPERTY(QVariantList percentages READ percentages NOTIFY changed)
    Q_PROPERTY(QVariantList totals READ totals NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString categoryName READ categoryName NOTIFY changed)
    Q_PROPERTY(QColor color READ color NOTIFY changed)
    // Both head counts are known: the chart can be drawn.
    Q_PROPERTY(bool drawable READ drawable NOTIFY changed)

public:
    explicit DistributionBars(QObject *parent = nullptr);

    QVariant gpaDistribution() const { return QVariant::fromValue(m_gpa); }
    void setGpaDistribution(const QVariant &value);
    QVariant backlogDistribution() const { return QVariant::fromValue(m_backlogs); }
    void setBacklogDistribution(const QVariant &value);
    QVariant passCount() const { return m_passCount ? QVariant(*m_passCount) : QVariant(); }
    void setPassCount(const QVariant &count);
    QVariant failCount() const { return m_failCount ? QVariant(*m_failCount) : QVariant(); }
    void setFailCount(const QVariant &count);
    bool gpaMode() const { return m_gpaMode; }
    void setGpaMode(bool gpaMode);

    QStringList labels() const { return m_bars.labels; }
    QVariantList percentages() const { return m_bars.percentages; }
    QVariantList totals() const { return m_bars.totals; }
    QString title() const;
    QString categoryName() const;
    QColor color() const;
    bool drawable() const { return m_passCount && m_failCount; }

    Q_INVOKABLE qreal cardHeight(qreal windowWidth) const { return distribution::cardHeight(windowWidth); }

Q_SIGNALS:
    void changed();

private:
    void update();

    JsonValue m_gpa;
    JsonValue m_backlogs;
    std::optional<qint64> m_passCount;
    std::optional<qint64> m_failCount;
    bool m_gpaMode = true;
    distribution::Bars m_bars;
};

} // namespace tallyra
