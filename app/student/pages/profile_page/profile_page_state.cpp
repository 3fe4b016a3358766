#include "profile_page_state.h"

#include "widgets/profile_stats/profile_figures.h"
#include "widgets/rank_scopes/scope_rank.h"

namespace tallyra {

void ProfilePageState::setProfile(const QVariant &profile)
{
    m_profile = profile.value<JsonValue>();
    Q_EMIT profileChanged();
}

ProfileIdentity ProfilePageState::identity() const
{
    return ProfileIdentity::fromRecord(m_profile);
}

qreal ProfilePageState::creditsEarned() const
{
    return profile_figures::creditsGauge(m_profile).earned;
}

qreal ProfilePageState::creditsTotal() const
{
    return profile_figures::creditsGauge(m_profile).total;
}

QColor ProfilePageState::creditsColor() const
{
    return profile_figures::creditsGauge(m_profile).color;
}

LabelledFigure ProfilePageState::cgpa() const
{
    return profile_figures::cgpa(m_profile);
}

LabelledFigure ProfilePageState::backlogs() const
{
    return profile_figures::backlogs(m_profile);
}

LabelledFigure ProfilePageState::status() const
{
    return profile_figures::status(m_profile);
}

QVariantMap ProfilePageState::sgpaBySemester() const
{
    return m_profile.value("sgpa_semester_data").toVariant().toMap();
}

qreal ProfilePageState::chartCgpa() const
{
    return profile_figures::chartCgpa(m_profile);
}

bool ProfilePageState::passed() const
{
    return profile_figures::passed(m_profile);
}

bool ProfilePageState::failed() const
{
    return profile_figures::failed(m_profile);
}

QVariantMap ProfilePageState::backlogsBySemester() const
{
    return m_profile.value("backlog_semester_data").toVariant().toMap();
}

QVariantList ProfilePageState::ranks() const
{
    return scope_ranks::toVariantList(scope_ranks::cgpaRanks(m_profile));
}

} // namespace tallyra
