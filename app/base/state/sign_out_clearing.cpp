#include "sign_out_clearing.h"

#include "state/preference_keys.h"
#include "state/preferences_store.h"

namespace tallyra {

QCoro::Task<void> clearPreferencesOnSignOut(PluginRegistry &plugins)
{
    PreferencesStore store = co_await PreferencesStore::open(plugins);
    // The e-mail pre-fills the login form whether or not the credential store still holds a password:
    // a keyring that is locked or gone after a restart must not cost the user his address too.
    const std::optional<QString> email = store.getString(prefs::loginEmail);
    co_await store.clear();
    if (email)
        co_await store.setString(prefs::loginEmail, *email);
}

} // namespace tallyra
