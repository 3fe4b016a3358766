#pragma once

#include "core/plugin_registry.h"

namespace tallyra::host {

// Usage-analytics events. Until the measurement-protocol sender lands, events are accepted and dropped.
struct AnalyticsPlugin {
    static void registerWith(PluginRegistrar registrar);
};

// Initialisation of the analytics project.
struct AnalyticsCorePlugin {
    static void registerWith(PluginRegistrar registrar);
};

} // namespace tallyra::host
