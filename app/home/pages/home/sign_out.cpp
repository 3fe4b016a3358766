#include "sign_out.h"

#include "backend/app_backend.h"
#include "backend/auth_client.h"
#include "core/channels.h"
#include "core/logging.h"
#include "core/plugin_registry.h"
#include "state/sign_out_clearing.h"

#include <QDebug>

using namespace Qt::Literals::StringLiterals;

namespace tallyra {

QCoro::Task<bool> signOutEverywhere(std::shared_ptr<AppBackend> backend, PluginRegistry &plugins)
{
    bool complete = true;
    try {
        co_await backend->auth().signOut();
    } catch (const std::exception &failure) {
        qCDebug(logging::screens).noquote()
            << u"Error signing out of the backend: "_s + QString::fromUtf8(failure.what());
        complete = false;
    }
    const ChannelReply google = co_await plugins.call(channels::googleSignIn, u"signOut"_s);
    if (!google.ok) {
        qCDebug(logging::screens).noquote() << u"Error signing out of the Google account: "_s + google.error;
        complete = false;
    }
    try {
        co_await clearPreferencesOnSignOut(plugins);
    } catch (const std::exception &failure) {
        qCDebug(logging::screens).noquote()
            << u"Error clearing the preferences: "_s + QString::fromUtf8(failure.what());
        complete = false;
    }
    co_return complete;
}

} // namespace tallyra
