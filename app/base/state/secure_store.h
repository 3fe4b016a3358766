#pragma once

#include <QString>
#include <optional>

#include <qcoro/qcorotask.h>

namespace tallyra {

class PluginRegistry;

// The saved login password, kept in the platform's credential store under "loginPswd".
namespace secure_store {

// False when no credential store is reachable; the password is then simply not kept.
QCoro::Task<bool> savePassword(PluginRegistry &plugins, QString password);
QCoro::Task<std::optional<QString>> readPassword(PluginRegistry &plugins);

} // namespace secure_store
} // namespace tallyra
