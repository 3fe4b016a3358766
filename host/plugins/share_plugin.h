#pragma once

#include "core/plugin_registry.h"

namespace tallyra::host {

// A desktop without a share sheet: the text goes to the clipboard and the shared file is shown in the
// file manager, so the user can paste both wherever he wants to share them.
struct SharePlugin {
    static void registerWith(PluginRegistrar registrar);
};

} // namespace tallyra::host
