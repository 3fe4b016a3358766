#include "sign_out_clearing.h"

#include "state/preference_keys.h"
#include "state/preferences_store.h"
#include "state/secure_store.h"

using namespace Qt::Literals::StringLiterals;

namespace tallyra {

QCoro::Task<void> clearPreferencesOnSignOut(PluginRegistry &plugins)
{
    PreferencesStore store = co_await PreferencesStore::open(plugins);
    const std::optional<QString> email = store.getString(prefs::loginEmail);
    const std::optional<QString> password = co_await secure_store::readPassword(plugins);
    co_await store.clear();
    if (email && password)
        co_await store.setString(prefs::loginEmail, *email);
}

} // namespace tallyra
