#include "google_sign_in_plugin.h"

#include "core/channels.h"

namespace tallyra::host {

void GoogleSignInPlugin::registerWith(PluginRegistrar registrar)
{
    registrar.setMethodHandler(
        channels::googleSignIn, [](const QString &method, const QVariantMap &, ReplyCallback reply) {
            if (method == QLatin1String("signOut"))
                reply(ChannelReply::success());
            else
                reply(ChannelReply::failure(QStringLiteral("Unknown Google sign-in method %1").arg(method)));
        });
}

} // namespace tallyra::host
