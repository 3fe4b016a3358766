#pragma once

#include <functional>

class QObject;
class QQuickItem;

namespace tallyra {

// Runs `action` once, on the UI thread, after the first frame that shows `view` has reached the screen
// (waiting for the view to join a window first). Nothing runs once `context` is gone.
void runAfterFirstFrame(QQuickItem *view, QObject *context, std::function<void()> action);

} // namespace tallyra
