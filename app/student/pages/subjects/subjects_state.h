#pragma once

#include "grade_distribution.h"
#include "main/screen_controller.h"

#include <QVariant>
#include <QVariantMap>

namespace tallyra {

// One subject's page: its name, credits and code, how those who sat it fared, and its grade distribution
// when the statistics have one (built once, when the page is given its statistics).
class SubjectsState : public tallyra::ScreenController {
    Q_OBJECT
    QML_ELEMENT

    // The subject's statistics object (a JsonValue).
    Q_PROPERTY(QVariant stats READ stats WRITE setStats NOTIFY statsChanged)
    // The statistics as the pie reads them.
    Q_PROPERTY(QVariantMap figures READ figures NOTIFY statsChanged)
    Q_PROPERTY(bool hasDistribution READ hasDistribution NOTIFY statsChanged)
    Q_PROPERTY(QStringList labels READ labels NOTIFY statsChanged)
    Q_PROPERTY(QVariantList percentages READ percentages NOTIFY statsChanged)
    Q_PROPERTY(QVariantList totals READ totals NOTIFY statsChanged)

public:
    using ScreenController::ScreenController;

    QVariant stats() const { return QVariant::fromValue(m_stats); }
    void setStats(const QVariant &stats);
    QVariantMap figures() const { return m_stats.toVariant().toMap(); }
    bool hasDistribution() const { return !m_distribution.labels.isEmpty(); }
    QStringList labels() const { return m_distribution.labels; }
    QVariantList percentages() const { return m_distribution.percentages; }
    QVariantList totals() const { return m_distribution.totals; }

Q_SIGNALS:
    void statsChanged();

private:
    JsonValue m_stats;
    GradeDistribution m_distribution;
};

} // namespace tallyra
