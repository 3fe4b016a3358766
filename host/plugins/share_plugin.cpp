/*
 * Handles shareFiles by putting a non-empty text on the clipboard and opening a folder in the
 * desktop's file manager. Either part may be absent from the request and is then skipped.
 */
#include "share_plugin.h"

#include "core/channels.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QUrl>

namespace tallyra::host {

void SharePlugin::registerWith(PluginRegistrar registrar)
{
    registrar.setMethodHandler(
        channels::share, [](const QString &method, const QVariantMap &args, ReplyCallback reply) {
            if (method != QLatin1String("shareFiles")) {
                reply(ChannelReply::failure(QStringLiteral("Unknown share method %1").arg(method)));
                return;
            }
            const QString text = args.value(QStringLiteral("text")).toString();
            if (!text.isEmpty())
                QGuiApplication::clipboard()->setText(text);
            const QStringList files = args.value(QStringLiteral("paths")).toStringList();
            if (!files.isEmpty()) {
                // The first path alone decides what is opened, and it is the containing folder:
                // /tmp/a/b.csv opens /tmp/a.
                const QFileInfo file(files.first());
                if (file.exists())
                    QDesktopServices::openUrl(QUrl::fromLocalFile(file.absolutePath()));
            }
            reply(ChannelReply::success(QStringLiteral("copied")));
        });
}

} // namespace tallyra::host
