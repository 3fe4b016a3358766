#pragma once

#include "core/plugin_registry.h"

namespace tallyra::host {

// There is no Google account session on this desktop; signing out of it always succeeds.
struct GoogleSignInPlugin {
    static void registerWith(PluginRegistrar registrar);
};

} // namespace tallyra::host
