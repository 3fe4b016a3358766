#include "generated_plugin_registrant.h"

#include "plugins/analytics_plugin.h"
#include "plugins/app_links_plugin.h"
#include "plugins/google_sign_in_plugin.h"
#include "plugins/paths_plugin.h"
#include "plugins/preferences_plugin.h"
#include "plugins/secure_storage_plugin.h"
#include "plugins/share_plugin.h"
#include "plugins/url_launcher_plugin.h"
#include "plugins/window_control_plugin.h"

#include "core/plugin_registry.h"

void RegisterGeneratedPlugins(tallyra::PluginRegistry &registry, MainHostWindow &window)
{
    using namespace tallyra::host;
    AppLinksPlugin::registerWith(registry.registrarForPlugin(QStringLiteral("AppLinksPlugin")));
    WindowControlPlugin::registerWith(registry.registrarForPlugin(QStringLiteral("WindowControlPlugin")), window);
    const auto analytics = std::make_shared<AnalyticsSender>();
    AnalyticsPlugin::registerWith(registry.registrarForPlugin(QStringLiteral("AnalyticsPlugin")), analytics);
    AnalyticsCorePlugin::registerWith(registry.registrarForPlugin(QStringLiteral("AnalyticsCorePlugin")), analytics);
    GoogleSignInPlugin::registerWith(registry.registrarForPlugin(QStringLiteral("GoogleSignInPlugin")));
    // The in-app review prompt has no caller in the app and is left out.
    PathsPlugin::registerWith(registry.registrarForPlugin(QStringLiteral("PathsPlugin")));
    // The interactive-animation runtime registers here once the developers page needs it.
    SharePlugin::registerWith(registry.registrarForPlugin(QStringLiteral("SharePlugin")));
    PreferencesPlugin::registerWith(registry.registrarForPlugin(QStringLiteral("PreferencesPlugin")));
    // The embedded database registers here once the banner image cache needs it.
    UrlLauncherPlugin::registerWith(registry.registrarForPlugin(QStringLiteral("UrlLauncherPlugin")));
    // Window size and screen information has no caller in the app and is left out.
    SecureStoragePlugin::registerWith(registry.registrarForPlugin(QStringLiteral("SecureStoragePlugin")));
}
