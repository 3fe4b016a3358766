#include "other_main_screen_state.h"

#include "backend/app_backend.h"
#include "backend/auth_client.h"
#include "backend/backend_client.h"
#include "build_settings.h"
#include "core/logging.h"
#include "core/run_detached.h"
#include "main/app_services.h"
#include "state/preference_keys.h"
#include "state/preferences_store.h"

#include <QDebug>

using namespace Qt::Literals::StringLiterals;

namespace tallyra {

QString OtherMainScreenState::demoHallTicketNumber()
{
    return QString::fromLatin1(settings::demoHtno);
}

void OtherMainScreenState::start()
{
    try {
        if (const std::optional<User> user = backend().auth().currentUser()) {
            m_userId = user->id;
            m_email = user->email;
            Q_EMIT userChanged();
        }
    } catch (const std::exception &error) {
        qCDebug(logging::screens).noquote() << u"Error preparing user data: "_s + QString::fromUtf8(error.what());
    }
    runDetached(_checkX());
}

QCoro::Task<void> OtherMainScreenState::_checkX()
{
    // Held for the whole step: the screen may go while it runs, and its result is not shown anyway.
    const std::shared_ptr<AppBackend> backend = services()->sharedBackend();
    const QString uid = m_userId;
    try {
        PreferencesStore store = co_await PreferencesStore::open(plugins());
        co_await store.setString(prefs::uid, uid);
        const JsonValue prepared = co_await backend->rpc(rpc::check_x_real(uid));
        if (!(prepared.isBool() && prepared.toBool()))
            co_await backend->invokeFunction(functions::update_source(uid));
    } catch (const std::exception &error) {
        qCDebug(logging::screens).noquote() << u"Error preparing user data: "_s + QString::fromUtf8(error.what());
    }
}

} // namespace tallyra
