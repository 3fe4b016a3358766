#pragma once

#include "core/plugin_registry.h"

namespace tallyra::host {

// Incoming "tallyra://" links. The link the program was started with is kept as the initial link;
// links arriving later (handed over by a second start of the program) are sent as events.
class AppLinksPlugin {
public:
    static void registerWith(PluginRegistrar registrar);
    // Accepts only links of the app's own scheme.
    static bool isAppLink(const QString &link);
    // Hands a link to the app listening on `plugins`; returns false for anything that is not an app link.
    static bool deliver(PluginRegistry &plugins, const QString &link);
};

} // namespace tallyra::host
