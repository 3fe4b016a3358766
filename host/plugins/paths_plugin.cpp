/*
 * Answers path requests on the paths channel: the method name picks a folder, the folder is
 * created if missing, and its path goes back. An unknown method gets a failure before anything is
 * created.
 */
#include "paths_plugin.h"

#include "core/channels.h"

#include <QDir>
#include <QStandardPaths>

namespace tallyra::host {

void PathsPlugin::registerWith(PluginRegistrar registrar)
{
    registrar.setMethodHandler(channels::paths, [](const QString &method, const QVariantMap &, ReplyCallback reply) {
        QString path;
        if (method == QLatin1String("getTemporaryDirectory"))
            path = QDir::tempPath();
        else if (method == QLatin1String("getApplicationCacheDirectory"))
            path = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
        else if (method == QLatin1String("getApplicationSupportDirectory"))
            path = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        else {
            reply(ChannelReply::failure(QStringLiteral("Unknown paths method %1").arg(method)));
            return;
        }
        // Qt only names the location; on a first run the folder may not exist yet.
        QDir().mkpath(path);
        reply(ChannelReply::success(path));
    });
}

} // namespace tallyra::host
