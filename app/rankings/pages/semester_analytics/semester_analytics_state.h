#pragma once

#include "models/json_list_model.h"
#include "widgets/filter_widget/analytics_screen_state.h"

#include <QVariantList>

namespace tallyra {

// The semesters of a year compared by fail percentage, for the whole university or the chosen college
// and/or department.
class SemesterAnalyticsState : public tallyra::AnalyticsScreenState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tallyra::JsonListModel *rows READ rows CONSTANT)
    // Per row, in order: its "label" and its fail percentage.
    Q_PROPERTY(QStringList labels READ labels NOTIFY rowsChanged)
    Q_PROPERTY(QVariantList failPercentages READ failPercentages NOTIFY rowsChanged)
    // The first row's head count, and that repeated once per row (the chart's totals).
    Q_PROPERTY(int totalStudents READ totalStudents NOTIFY rowsChanged)
    Q_PROPERTY(QVariantList totals READ totals NOTIFY rowsChanged)
    // Semesters to show: false before the first answer and for an empty one (nothing published).
    Q_PROPERTY(bool hasRows READ hasRows NOTIFY rowsChanged)
    // The first row passed anyone: the chart and the table are shown under the header.
    Q_PROPERTY(bool showsFigures READ showsFigures NOTIFY rowsChanged)

public:
    explicit SemesterAnalyticsState(QObject *parent = nullptr);

    JsonListModel *rows() const { return m_rows; }
    QStringList labels() const { return m_labels; }
    QVariantList failPercentages() const { return m_failPercentages; }
    int totalStudents() const { return m_totalStudents; }
    QVariantList totals() const;
    bool hasRows() const { return !m_labels.isEmpty() && m_rows->count() > 0; }
    bool showsFigures() const { return m_showsFigures; }

Q_SIGNALS:
    void rowsChanged();

protected:
    void addScreenKeys(QVariantMap &) const override {}
    Shape answerShape() const override { return Shape::Array; }
    QString errorPrefix() const override { return QStringLiteral("Error executing Student Results RPC: "); }
    // Every row has a text label and a fail percentage that reads as a number, and the first row's pass
    // percentage reads too (it decides whether anything is drawn); otherwise the fetch failed.
    bool readable(const JsonValue &answer) const override;
    void takeAnswer(const JsonValue &answer) override;

private:
    JsonListModel *m_rows;
    QStringList m_labels;
    QVariantList m_failPercentages;
    int m_totalStudents = 0;
    bool m_showsFigures = false;
};

} // namespace tallyra
