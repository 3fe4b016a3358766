#include "main_host_window.h"

#include "generated_plugin_registrant.h"

#include "core/plugin_registry.h"
#include "main/entry_point.h"

MainHostWindow::MainHostWindow(std::shared_ptr<tallyra::PluginRegistry> plugins)
    : m_plugins(plugins ? std::move(plugins) : std::make_shared<tallyra::PluginRegistry>())
{
    // The window's initial frame before the app sizes it: the portrait window the app asks for.
    setResizeMode(QQuickView::SizeRootObjectToView);
    resize(360, 756);
}

void MainHostWindow::awake(std::shared_ptr<tallyra::AppBackend> backend)
{
    const QRect frame = geometry();
    RegisterGeneratedPlugins(*m_plugins, *this);
    setGeometry(frame);
    tallyra::runEntryPoint(*this, m_plugins, std::move(backend));
}
