#include "usage_logging.h"

#include "backend/app_backend.h"
#include "core/logging.h"
#include "core/run_detached.h"
#include "state/analytics.h"

#include <QDebug>

namespace tallyra::usage {

void logFeatureUsage(std::shared_ptr<AppBackend> backend, QString htno, QString uid, bool isStudent, QString feature)
{
    runDetached([](std::shared_ptr<AppBackend> backend, QString htno, QString uid, bool isStudent,
                   QString feature) -> QCoro::Task<void> {
        try {
            co_await backend->incrementFeatureUsage(htno, uid, isStudent, feature);
        } catch (const std::exception &error) {
            qCDebug(logging::state).noquote()
                << QStringLiteral("Error logging feature usage: ") + QString::fromUtf8(error.what());
        }
    }(std::move(backend), std::move(htno), std::move(uid), isStudent, std::move(feature)));
}

void logAnalyticsEvent(PluginRegistry &plugins, const QString &name, const QString &parameter, const QString &value)
{
    QVariantMap parameters;
    parameters.insert(parameter, value);
    analytics::logEvent(plugins, name, parameters);
}

} // namespace tallyra::usage
