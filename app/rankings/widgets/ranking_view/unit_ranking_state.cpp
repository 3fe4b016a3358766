#include "unit_ranking_state.h"

#include "core/display_text.h"
#include "core/logging.h"
#include "widgets/filter_widget/figure_reading.h"

#include <QDebug>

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

void UnitRankingState::takeAnswer(const JsonValue &answer)
{
    QStringList names;
    QVariantList percentages;
    for (const JsonValue &row : answer) {
        const JsonValue name = row.value(std::string_view(m_nameKey));
        if (!name.isString()) {
            // A row without a name cannot be drawn: the answer is not taken.
            qCDebug(logging::screens).noquote()
                << QStringLiteral("Error executing RPC: ") + unexpectedResponseFormat(row);
            return;
        }
        names << name.toString();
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
