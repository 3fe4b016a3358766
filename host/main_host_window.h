#pragma once

#include <QQuickView>

// The one desktop window. It holds the UI engine's view; geometry, title and visibility are set by the
// app through the window-control plug-in, never here.
class MainHostWindow : public QQuickView {
    Q_OBJECT
public:
    MainHostWindow();
    // Registers the plug-ins and lets the app's entry point run in this window.
    void awake();
};
