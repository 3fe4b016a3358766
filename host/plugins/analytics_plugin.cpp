#include "analytics_plugin.h"

#include "core/channels.h"

namespace tallyra::host {

void AnalyticsPlugin::registerWith(PluginRegistrar registrar)
{
    registrar.setMethodHandler(channels::analytics, [](const QString &, const QVariantMap &, ReplyCallback reply) {
        reply(ChannelReply::success());
    });
}

void AnalyticsCorePlugin::registerWith(PluginRegistrar registrar)
{
    registrar.setMethodHandler(channels::analyticsCore, [](const QString &, const QVariantMap &,
                                                           ReplyCallback reply) { reply(ChannelReply::success()); });
}

} // namespace tallyra::host
