#include "after_first_frame.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <memory>

namespace tallyra {

void runAfterFirstFrame(QQuickItem *view, QObject *context, std::function<void()> action)
{
    // A view joins its window only after it is created.
    if (!view->window()) {
        auto joined = std::make_shared<QMetaObject::Connection>();
        *joined = QObject::connect(view, &QQuickItem::windowChanged, context,
                                   [view, context, joined, action = std::move(action)](QQuickWindow *window) mutable {
                                       if (!window)
                                           return;
                                       QObject::disconnect(*joined);
                                       runAfterFirstFrame(view, context, std::move(action));
                                   });
        return;
    }
    auto swapped = std::make_shared<QMetaObject::Connection>();
    *swapped = QObject::connect(
        view->window(), &QQuickWindow::frameSwapped, context,
        [swapped, action = std::move(action)] {
            QObject::disconnect(*swapped);
            action();
        },
        Qt::QueuedConnection);
    view->window()->update();
}

} // namespace tallyra
