#include "ranks_state.h"

#include "widgets/rank_scopes/scope_rank.h"

namespace tallyra {

void RanksState::setInput(const QVariantMap &input)
{
    m_input = input;
    Q_EMIT inputChanged();
}

QVariantList RanksState::ranks() const
{
    return scope_ranks::toVariantList(scope_ranks::fromRanksInput(m_input));
}

} // namespace tallyra
