#pragma once

#include "core/plugin_registry.h"

namespace tallyra::host {

// The temporary, cache and application-support folders of this user.
struct PathsPlugin {
    static void registerWith(PluginRegistrar registrar);
};

} // namespace tallyra::host
