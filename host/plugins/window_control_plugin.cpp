/*
 * Lets the application steer its host window through a method channel. Each request first checks
 * that the window still exists, then applies one change and falls through to a shared empty
 * success at the end. Requests that answer differently, such as getSize or an unknown method,
 * reply and return early.
 */
#include "window_control_plugin.h"

#include "core/channels.h"
#include "main_host_window.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>

namespace tallyra::host {

void WindowControlPlugin::registerWith(PluginRegistrar registrar, MainHostWindow &window)
{
    // The handler can outlive the window; QPointer turns null when the window is destroyed, where
    // a plain reference would dangle.
    QPointer<MainHostWindow> target(&window);
    registrar.setMethodHandler(
        channels::windowControl, [target](const QString &method, const QVariantMap &args, ReplyCallback reply) {
            if (!target) {
                reply(ChannelReply::failure(QStringLiteral("The window is gone")));
                return;
            }
            // Read up front for the three size methods; a missing width or height becomes 0.
            const QSize size(args.value(QStringLiteral("width")).toInt(), args.value(QStringLiteral("height")).toInt());
            if (method == QLatin1String("waitUntilReadyToShow")) {
                // The window exists once the host registers its plug-ins; answer after the event loop runs
                // so the caller's next steps are not blocked by the callback.
                QTimer::singleShot(0, target, [reply] { reply(ChannelReply::success()); });
                return;
            }
            if (method == QLatin1String("setMinimumSize")) {
                target->setMinimumSize(size);
            } else if (method == QLatin1String("setMaximumSize")) {
                target->setMaximumSize(size);
            } else if (method == QLatin1String("setSize")) {
                target->resize(size);
            } else if (method == QLatin1String("center")) {
                if (const QScreen *screen = target->screen() ? target->screen() : QGuiApplication::primaryScreen()) {
                    // The frame includes the title bar and borders, so the window is centred as
                    // the user sees it. An 800x600 frame on a 1920x1040 area at the origin gets
                    // its top left at (560, 220).
                    QRect frame = target->frameGeometry();
                    frame.moveCenter(screen->availableGeometry().center());
                    target->setFramePosition(frame.topLeft());
                }
            } else if (method == QLatin1String("setTitle")) {
                target->setTitle(args.value(QStringLiteral("title")).toString());
            } else if (method == QLatin1String("show")) {
                target->show();
            } else if (method == QLatin1String("getSize")) {
                reply(ChannelReply::success(QVariantMap{{QStringLiteral("width"), target->width()},
                                                        {QStringLiteral("height"), target->height()}}));
                return;
            } else {
                reply(ChannelReply::failure(QStringLiteral("Unknown window method %1").arg(method)));
                return;
            }
            reply(ChannelReply::success());
        });
}

} // namespace tallyra::host
