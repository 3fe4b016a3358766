#pragma once

#include "core/plugin_registry.h"

namespace tallyra::host {

// Secrets in the platform's credential store (Keychain on macOS, Secret Service on Linux). When no
// credential store is reachable the write fails and nothing is kept: there is no clear-text fallback.
struct SecureStoragePlugin {
    static void registerWith(PluginRegistrar registrar);
    // The service the secrets are filed under in the credential store.
    static QString serviceName();
};

} // namespace tallyra::host
