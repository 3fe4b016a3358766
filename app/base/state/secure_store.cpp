#include "secure_store.h"

#include "core/channels.h"
#include "core/plugin_registry.h"
#include "state/preference_keys.h"

using namespace Qt::Literals::StringLiterals;

namespace tallyra::secure_store {

QCoro::Task<bool> savePassword(PluginRegistry &plugins, QString password)
{
    const QVariantMap args{{u"key"_s, prefs::loginPassword}, {u"value"_s, password}};
    const auto reply = co_await plugins.call(channels::secureStorage, u"write"_s, args);
    co_return reply.ok;
}

QCoro::Task<std::optional<QString>> readPassword(PluginRegistry &plugins)
{
    const QVariantMap args{{u"key"_s, prefs::loginPassword}};
    const auto reply = co_await plugins.call(channels::secureStorage, u"read"_s, args);
    if (!reply.ok || reply.value.isNull())
        co_return std::nullopt;
    co_return reply.value.toString();
}

} // namespace tallyra::secure_store
