#include "analytics.h"

#include "build_settings.h"
#include "core/channels.h"
#include "core/plugin_registry.h"

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace tallyra::analytics {

QVariantMap projectOptions()
{
    return {
        {u"apiKey"_s, QString::fromUtf8(settings::analyticsApiKey)},
        {u"appId"_s, QString::fromUtf8(settings::analyticsAppId)},
        {u"messagingSenderId"_s, QString::fromUtf8(settings::analyticsMessagingSenderId)},
        {u"projectId"_s, QString::fromUtf8(settings::analyticsProjectId)},
        {u"storageBucket"_s, QString::fromUtf8(settings::analyticsStorageBucket)},
        {u"bundleId"_s, QString::fromUtf8(settings::analyticsBundleId)},
        {u"collectorUrl"_s, QString::fromUtf8(settings::analyticsCollectorUrl)},
        {u"apiSecret"_s, QString::fromUtf8(settings::analyticsApiSecret)},
    };
}

QCoro::Task<void> initializeCore(PluginRegistry &plugins)
{
    const auto reply = co_await plugins.call(channels::analyticsCore, u"initializeCore"_s, projectOptions());
    if (!reply.ok)
        throw std::runtime_error(reply.error.toStdString());
}

void logEvent(PluginRegistry &plugins, const QString &name, const QVariantMap &parameters)
{
    plugins.invoke(channels::analytics, u"logEvent"_s, {{u"name"_s, name}, {u"parameters"_s, parameters}},
                   [](const ChannelReply &) {});
}

void setCollectionEnabled(PluginRegistry &plugins, bool enabled)
{
    plugins.invoke(channels::analytics, u"setAnalyticsCollectionEnabled"_s, {{u"enabled"_s, enabled}},
                   [](const ChannelReply &) {});
}

} // namespace tallyra::analytics
