#pragma once

#include "core/plugin_registry.h"

class MainHostWindow;

namespace tallyra::host {

// Size limits, size, centring, title and visibility of the one desktop window.
struct WindowControlPlugin {
    static void registerWith(PluginRegistrar registrar, MainHostWindow &window);
};

} // namespace tallyra::host
