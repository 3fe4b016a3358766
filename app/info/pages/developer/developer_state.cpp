#include "developer_state.h"

#include "core/run_detached.h"
#include "pages/developer/developer_profiles.h"
#include "state/link_opener.h"

namespace tallyra {

void DeveloperState::start()
{
    runDetached(_fetchData());
}

void DeveloperState::openLink(const QString &url) const
{
    link_opener::open(plugins(), url);
}

QCoro::Task<void> DeveloperState::_fetchData()
{
    const Fetched answer = co_await fetch(rpc::get_developers_profile());
    if (answer.isScreenGone())
        co_return;
    const JsonValue developers = answer ? answer.value().value("developers") : JsonValue();
    if (developers.isObject() && developers.size() > 0)
        m_profiles = developerProfiles(developers);
    m_warning = m_profiles.isEmpty();
    Q_EMIT profilesChanged();
}

} // namespace tallyra
