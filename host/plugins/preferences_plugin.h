#pragma once

#include "core/plugin_registry.h"

#include <QVariantMap>

namespace tallyra::host {

// Key-value preferences (text and boolean values) kept in one JSON file in the application's data
// folder. The file keeps the value types, so a stored "true" text never reads back as a boolean.
class PreferencesPlugin {
public:
    static void registerWith(PluginRegistrar registrar);
    // Where the preferences live; tests point it at a scratch folder through the data location.
    static QString storagePath();
};

} // namespace tallyra::host
