#pragma once

#include <memory>

#include <qcoro/qcorotask.h>

namespace tallyra {

class AppBackend;
class PluginRegistry;

// The sign-out sequence, each step awaited: the backend session, the Google account, then the preferences
// (all but the saved login e-mail). A step that fails does not stop the later ones, so that the user is
// never left signed in here; the answer says whether every step succeeded.
QCoro::Task<bool> signOutEverywhere(std::shared_ptr<AppBackend> backend, PluginRegistry &plugins);

} // namespace tallyra
