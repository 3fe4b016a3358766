#include "app_links_plugin.h"

#include "core/channels.h"

#include <QCoreApplication>
#include <QUrl>

namespace tallyra::host {

namespace {
QString initialLinkFromArguments()
{
    const QStringList arguments = QCoreApplication::arguments();
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (AppLinksPlugin::isAppLink(arguments.at(i)))
            return arguments.at(i);
    }
    return {};
}
} // namespace

bool AppLinksPlugin::isAppLink(const QString &link)
{
    const QUrl url(link, QUrl::StrictMode);
    return url.isValid() && url.scheme() == QLatin1String("tallyra");
}

bool AppLinksPlugin::deliver(PluginRegistry &plugins, const QString &link)
{
    if (!isAppLink(link))
        return false;
    plugins.sendEvent(channels::appLinkEvents, link);
    return true;
}

void AppLinksPlugin::registerWith(PluginRegistrar registrar)
{
    const QString initialLink = initialLinkFromArguments();
    registrar.setMethodHandler(
        channels::appLinks, [initialLink](const QString &method, const QVariantMap &, ReplyCallback reply) {
            if (method == QLatin1String("getInitialLink"))
                reply(ChannelReply::success(initialLink.isEmpty() ? QVariant() : QVariant(initialLink)));
            else
                reply(ChannelReply::failure(QStringLiteral("Unknown app links method %1").arg(method)));
        });
}

} // namespace tallyra::host
