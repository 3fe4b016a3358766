#pragma once

#include <qcoro/qcorotask.h>

namespace tallyra {

class PluginRegistry;

// The preference side of signing out: everything goes except the saved login e-mail, which is written
// back whatever became of the saved password. The password itself stays in the credential store.
QCoro::Task<void> clearPreferencesOnSignOut(PluginRegistry &plugins);

} // namespace tallyra
