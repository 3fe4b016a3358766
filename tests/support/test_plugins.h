#pragma once

// Plug-in registrations for tests that run the backend client, the account screens or the analytics
// sender without the rest of the host's plug-ins.

#include "core/channels.h"
#include "core/plugin_registry.h"
#include "plugins/analytics_plugin.h"
#include "plugins/preferences_plugin.h"

#include <QFile>
#include <QHash>

namespace tallyra::test {

// Only the plug-ins the account code talks to: fresh preferences and app links that never come.
inline void registerAccountPlugins()
{
    QFile::remove(host::PreferencesPlugin::storagePath());
    PluginRegistry &registry = PluginRegistry::instance();
    registry.reset();
    host::PreferencesPlugin::registerWith(registry.registrarForPlugin(QStringLiteral("prefs")));
    registry.setMethodHandler(channels::appLinks, [](const QString &, const QVariantMap &, ReplyCallback reply) {
        reply(ChannelReply::success());
    });
}

// The same, with a keychain held in `keychain`.
inline void registerAccountPlugins(QHash<QString, QString> &keychain)
{
    registerAccountPlugins();
    PluginRegistry::instance().setMethodHandler(
        channels::secureStorage, [&keychain](const QString &method, const QVariantMap &args, ReplyCallback reply) {
            const QString key = args.value(QStringLiteral("key")).toString();
            if (method == QLatin1String("write"))
                keychain.insert(key, args.value(QStringLiteral("value")).toString());
            const bool found = method == QLatin1String("read") && keychain.contains(key);
            reply(ChannelReply::success(found ? QVariant(keychain.value(key)) : QVariant()));
        });
}

// Only the two analytics plug-ins, over a sender with nothing queued and nothing configured.
inline void registerAnalyticsPlugins()
{
    host::AnalyticsSender::instance().reset();
    PluginRegistry &registry = PluginRegistry::instance();
    registry.reset();
    host::AnalyticsPlugin::registerWith(registry.registrarForPlugin(QStringLiteral("analytics")));
    host::AnalyticsCorePlugin::registerWith(registry.registrarForPlugin(QStringLiteral("analytics_core")));
}

} // namespace tallyra::test
