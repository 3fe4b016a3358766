#pragma once

#include <QQuickView>

#include <memory>

namespace tallyra {
class AppBackend;
}

// The one desktop window. It holds the UI engine's view; geometry, title and visibility are set by the
// app through the window-control plug-in, never here.
class MainHostWindow : public QQuickView {
    Q_OBJECT
public:
    MainHostWindow();
    // Registers the plug-ins and lets the app's entry point run in this window, over `backend` (the
    // hosted backend when none is given).
    void awake(std::shared_ptr<tallyra::AppBackend> backend = nullptr);
};
