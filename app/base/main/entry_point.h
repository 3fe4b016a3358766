#pragma once

#include <memory>

class QQuickView;

namespace tallyra {

class AppBackend;

// The app's entry point, run by the host once its window exists and its plug-ins are registered. It
// creates the window's services over `backend` (the hosted backend through the process-wide client when
// none is given) and returns at once; the start-up steps continue on the event loop.
void runEntryPoint(QQuickView &view, std::shared_ptr<AppBackend> backend = nullptr);

} // namespace tallyra
