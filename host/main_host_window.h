#pragma once

#include <QQuickView>

#include <memory>

namespace tallyra {
class AppBackend;
class PluginRegistry;
} // namespace tallyra

// The one desktop window. It holds the UI engine's view; geometry, title and visibility are set by the
// app through the window-control plug-in, never here.
class MainHostWindow : public QQuickView {
    Q_OBJECT
public:
    // The window registers its plug-ins on `plugins` (tests hand in the channels their backend client uses).
    explicit MainHostWindow(std::shared_ptr<tallyra::PluginRegistry> plugins = nullptr);
    // Registers the plug-ins and lets the app's entry point run in this window, over `backend` (the
    // hosted backend when none is given).
    void awake(std::shared_ptr<tallyra::AppBackend> backend = nullptr);

    // The window's plug-in channels. Shared: the app's services, which go after the window's members,
    // keep them until they go themselves.
    const std::shared_ptr<tallyra::PluginRegistry> &plugins() const { return m_plugins; }

private:
    std::shared_ptr<tallyra::PluginRegistry> m_plugins;
};
