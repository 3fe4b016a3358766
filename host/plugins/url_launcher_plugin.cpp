/*
 * Takes a launch request, checks the link's form and scheme, and passes it to the desktop. A
 * refused link is answered as a success carrying false; failure is kept for unknown methods.
 */
#include "url_launcher_plugin.h"

#include "core/channels.h"

#include <QDesktopServices>
#include <QUrl>

namespace tallyra::host {

void UrlLauncherPlugin::registerWith(PluginRegistrar registrar)
{
    registrar.setMethodHandler(channels::urlLauncher, [](const QString &method, const QVariantMap &args,
                                                         ReplyCallback reply) {
        if (method != QLatin1String("launch")) {
            reply(ChannelReply::failure(QStringLiteral("Unknown URL launcher method %1").arg(method)));
            return;
        }
        const QUrl url(args.value(QStringLiteral("url")).toString(), QUrl::StrictMode);
        // Only links a user expects to leave the app for; never local files or programs.
        static const QStringList allowedSchemes{QStringLiteral("http"), QStringLiteral("https"),
                                                QStringLiteral("mailto")};
        // The checks run left to right, so openUrl is reached only by an accepted link. QUrl
        // lower-cases the scheme, so HTTPS: matches too.
        const bool opened = url.isValid() && allowedSchemes.contains(url.scheme()) && QDesktopServices::openUrl(url);
        reply(ChannelReply::success(opened));
    });
}

} // namespace tallyra::host
