#pragma once

#include <memory>

class QQuickView;

namespace tallyra {

class AppBackend;
class PluginRegistry;

// The app's entry point, run by the host once its window exists and its plug-ins are registered in
// `plugins`. It creates the window's services over `backend` (a client of the hosted backend with the
// build's settings when none is given) and returns at once; the start-up steps continue on the event loop.
void runEntryPoint(QQuickView &view, std::shared_ptr<PluginRegistry> plugins,
                   std::shared_ptr<AppBackend> backend = nullptr);

} // namespace tallyra
