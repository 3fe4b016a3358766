#include "unit_ranking_state.h"

#include "widgets/filter_widget/figure_reading.h"

namespace tallyra {

UnitRankingState::UnitRankingState(filters::Family family, const char *nameKey, QObject *parent)
    : AnalyticsScreenState(family, parent), m_nameKey(nameKey),
      m_rows(new JsonListModel({{nameKey, nameKey},
                                {"total_students", "total_students"},
                                {"pass_count", "pass_count"},
                                {"pass_percentage", "pass_percentage"}},
                               this))
{
}

void UnitRankingState::setTabIndex(int index)
{
    if (index < 0 || index > 8 || index == m_tabIndex)
        return;
    m_tabIndex = index;
    Q_EMIT tabIndexChanged();
    setScreenKey(filters::gpaStatusKey, filters::gpaStatusForTab(index));
}

void UnitRankingState::addScreenKeys(QVariantMap &selection) const
{
    selection.insert(filters::gpaStatusKey, filters::gpaStatusForTab(m_tabIndex));
}

bool UnitRankingState::readable(const JsonValue &answer) const
{
    for (const JsonValue &row : answer) {
        if (!row.value(std::string_view(m_nameKey)).isString() || !figures::readNumber(row.value("pass_percentage")))
            return false;
    }
    return true;
}

void UnitRankingState::takeAnswer(const JsonValue &answer)
{
    QStringList names;
    QVariantList percentages;
    for (const JsonValue &row : answer) {
        names << row.value(std::string_view(m_nameKey)).toString();
        percentages << figures::number(row.value("pass_percentage"));
    }
    const JsonValue first = answer.at(0);
    m_showsFigures = !answer.isEmpty() && figures::number(first.value("pass_count")) != 0
                     && figures::number(first.value("pass_percentage")) != 0;
    m_names = names;
    m_percentages = percentages;
    m_rows->setRows(answer);
    Q_EMIT rowsChanged();
}

} // namespace tallyra
