#include "semester_analytics_state.h"

#include "widgets/filter_widget/figure_reading.h"

namespace tallyra {

SemesterAnalyticsState::SemesterAnalyticsState(QObject *parent)
    : AnalyticsScreenState(filters::Family::SemesterRanking, parent),
      m_rows(new JsonListModel(
          {{"label", "label"}, {"fail_count", "fail_count"}, {"fail_percentage", "fail_percentage"}}, this))
{
}

QVariantList SemesterAnalyticsState::totals() const
{
    return QVariantList(m_labels.size(), QVariant(m_totalStudents));
}

bool SemesterAnalyticsState::readable(const JsonValue &answer) const
{
    for (const JsonValue &row : answer) {
        if (!row.value("label").isString() || !figures::readNumber(row.value("fail_percentage")))
            return false;
    }
    return answer.isEmpty() || figures::readNumber(answer.at(0).value("pass_percentage")).has_value();
}

void SemesterAnalyticsState::takeAnswer(const JsonValue &answer)
{
    QStringList labels;
    QVariantList failPercentages;
    for (const JsonValue &row : answer) {
        labels << row.value("label").toString();
        failPercentages << figures::number(row.value("fail_percentage"));
    }
    const JsonValue first = answer.at(0);
    m_showsFigures =
        figures::number(first.value("pass_count")) != 0 && figures::number(first.value("pass_percentage")) != 0;
    m_totalStudents = int(first.value("total_students").toInteger());
    m_labels = labels;
    m_failPercentages = failPercentages;
    m_rows->setRows(answer);
    Q_EMIT rowsChanged();
}

} // namespace tallyra
