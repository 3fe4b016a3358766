#pragma once

#include "core/plugin_registry.h"

namespace tallyra::host {

// Opens web and mail links with the desktop's default handler; answers whether it could.
struct UrlLauncherPlugin {
    static void registerWith(PluginRegistrar registrar);
};

} // namespace tallyra::host
