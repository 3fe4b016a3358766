#pragma once

#include "models/json_list_model.h"
#include "widgets/filter_widget/analytics_screen_state.h"

#include <QVariantList>

namespace tallyra {

// The twin ranking screens: colleges or departments of a year by pass percentage, overall or for one
// semester (one tab each), optionally narrowed by the one filter the screen offers.
class UnitRankingState : public tallyra::AnalyticsScreenState {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The college and department rankings declare their own controllers")
    // 0: "Overall" (gpa status "CGPA"); 1 to 8: the semesters ("Sem1" …).
    Q_PROPERTY(int tabIndex READ tabIndex WRITE setTabIndex NOTIFY tabIndexChanged)
    Q_PROPERTY(QString gpaStatus READ gpaStatus NOTIFY selectionChanged)
    // The rows of the latest answer, and their names and pass percentages in the same order.
    Q_PROPERTY(tallyra::JsonListModel *rows READ rows CONSTANT)
    Q_PROPERTY(QStringList names READ names NOTIFY rowsChanged)
    Q_PROPERTY(QVariantList percentages READ percentages NOTIFY rowsChanged)
    // Something to rank: false before the first answer and for an empty one (nothing published).
    Q_PROPERTY(bool hasRanking READ hasRanking NOTIFY rowsChanged)
    // The first row passed anyone: the chart and the table are shown under the header.
    Q_PROPERTY(bool showsFigures READ showsFigures NOTIFY rowsChanged)

public:
    int tabIndex() const { return m_tabIndex; }
    void setTabIndex(int index);
    QString gpaStatus() const { return selection().value(filters::gpaStatusKey).toString(); }
    JsonListModel *rows() const { return m_rows; }
    QStringList names() const { return m_names; }
    QVariantList percentages() const { return m_percentages; }
    bool hasRanking() const { return !m_names.isEmpty() && m_rows->count() > 0; }
    bool showsFigures() const { return m_showsFigures; }

Q_SIGNALS:
    void tabIndexChanged();
    void rowsChanged();

protected:
    // `nameKey`: the member that names a row ("college" or "department").
    UnitRankingState(filters::Family family, const char *nameKey, QObject *parent);

    void addScreenKeys(QVariantMap &selection) const override;
    Shape answerShape() const override { return Shape::Array; }
    // Every row names its unit and carries a pass percentage that reads as a number: a bar cannot stand
    // for a figure nobody knows, so such an answer is a failed fetch.
    bool readable(const JsonValue &answer) const override;
    void takeAnswer(const JsonValue &answer) override;

private:
    std::string m_nameKey;
    JsonListModel *m_rows;
    int m_tabIndex = 0;
    QStringList m_names;
    QVariantList m_percentages;
    bool m_showsFigures = false;
};

} // namespace tallyra
