#pragma once

// Plug-in registrations for tests that run the backend client, the account screens or the analytics
// sender without the rest of the host's plug-ins. Each registers on the registry the test built, and
// replaces what an earlier test of the same program registered there.

#include "core/channels.h"
#include "core/plugin_registry.h"
#include "plugins/analytics_plugin.h"
#include "plugins/preferences_plugin.h"

#include <QFile>
#include <QHash>

#include <memory>

namespace tallyra::test {

// The plug-in channels of the test program: its backend clients and windows share them, as the app's
// client and window do. Tests that need channels nobody else touched build a registry of their own.
inline const std::shared_ptr<PluginRegistry> &programPlugins()
{
    static const auto plugins = std::make_shared<PluginRegistry>();
    return plugins;
}

inline PluginRegistry &plugins()
{
    return *programPlugins();
}

// Only the plug-ins the account code talks to: fresh preferences, app links that never come and no
// credential store.
inline void registerAccountPlugins(PluginRegistry &plugins)
{
    QFile::remove(host::PreferencesPlugin::storagePath());
    host::PreferencesPlugin::registerWith(plugins.registrarForPlugin(QStringLiteral("prefs")));
    plugins.setMethodHandler(channels::appLinks, [](const QString &, const QVariantMap &, ReplyCallback reply) {
        reply(ChannelReply::success());
    });
    plugins.setMethodHandler(channels::secureStorage, nullptr);
}

// The same, with a keychain held in `keychain`.
inline void registerAccountPlugins(PluginRegistry &plugins, QHash<QString, QString> &keychain)
{
    registerAccountPlugins(plugins);
    plugins.setMethodHandler(channels::secureStorage,
                             [&keychain](const QString &method, const QVariantMap &args, ReplyCallback reply) {
                                 const QString key = args.value(QStringLiteral("key")).toString();
                                 if (method == QLatin1String("write"))
                                     keychain.insert(key, args.value(QStringLiteral("value")).toString());
                                 const bool found = method == QLatin1String("read") && keychain.contains(key);
                                 reply(ChannelReply::success(found ? QVariant(keychain.value(key)) : QVariant()));
                             });
}

// Only the two analytics plug-ins, over a new sender with nothing queued and nothing configured.
inline std::shared_ptr<host::AnalyticsSender> registerAnalyticsPlugins(PluginRegistry &plugins)
{
    QFile::remove(host::AnalyticsSender::storagePath());
    auto sender = std::make_shared<host::AnalyticsSender>();
    host::AnalyticsPlugin::registerWith(plugins.registrarForPlugin(QStringLiteral("analytics")), sender);
    host::AnalyticsCorePlugin::registerWith(plugins.registrarForPlugin(QStringLiteral("analytics_core")), sender);
    return sender;
}

} // namespace tallyra::test
