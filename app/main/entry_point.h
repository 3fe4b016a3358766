#pragma once

class QQuickView;

namespace tallyra {

// The app's entry point, run by the host once its window exists and its plug-ins are registered.
// It returns at once; the start-up steps continue on the event loop.
void runEntryPoint(QQuickView &view);

} // namespace tallyra
