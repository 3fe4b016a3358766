#pragma once

namespace tallyra {
class PluginRegistry;
}
class MainHostWindow;

// Registers every platform plug-in with the registry, in a fixed order, each under its own
// registration name. The app then reaches them through their channels.
void RegisterGeneratedPlugins(tallyra::PluginRegistry &registry, MainHostWindow &window);
