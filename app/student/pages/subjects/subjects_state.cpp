#include "subjects_state.h"

namespace tallyra {

void SubjectsState::setStats(const QVariant &stats)
{
    m_stats = stats.value<JsonValue>();
    m_distribution = GradeDistribution::fromStatistics(m_stats);
    Q_EMIT statsChanged();
}

} // namespace tallyra
