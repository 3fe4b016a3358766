#include "preferences_store.h"

#include "core/channels.h"
#include "core/plugin_registry.h"

using namespace Qt::Literals::StringLiterals;

namespace tallyra {

PreferencesStore::PreferencesStore(PluginRegistry &plugins) : m_plugins(&plugins) {}

QCoro::Task<PreferencesStore> PreferencesStore::open(PluginRegistry &plugins)
{
    PreferencesStore store(plugins);
    const ChannelReply reply = co_await plugins.call(channels::preferences, u"getAll"_s);
    if (reply.ok)
        store.m_values = reply.value.toMap();
    co_return store;
}

std::optional<QString> PreferencesStore::getString(const QString &key) const
{
    const auto it = m_values.constFind(key);
    if (it == m_values.constEnd() || it->typeId() != QMetaType::QString)
        return std::nullopt;
    return it->toString();
}

std::optional<bool> PreferencesStore::getBool(const QString &key) const
{
    const auto it = m_values.constFind(key);
    if (it == m_values.constEnd() || it->typeId() != QMetaType::Bool)
        return std::nullopt;
    return it->toBool();
}

QCoro::Task<bool> PreferencesStore::setString(QString key, QString value)
{
    m_values.insert(key, value);
    const QVariantMap args{{u"key"_s, key}, {u"value"_s, value}};
    co_return co_await write(u"setString"_s, args);
}

QCoro::Task<bool> PreferencesStore::setBool(QString key, bool value)
{
    m_values.insert(key, value);
    const QVariantMap args{{u"key"_s, key}, {u"value"_s, value}};
    co_return co_await write(u"setBool"_s, args);
}

QCoro::Task<bool> PreferencesStore::remove(QString key)
{
    m_values.remove(key);
    const QVariantMap args{{u"key"_s, key}};
    co_return co_await write(u"remove"_s, args);
}

QCoro::Task<bool> PreferencesStore::clear()
{
    m_values.clear();
    co_return co_await write(u"clear"_s, {});
}

QCoro::Task<bool> PreferencesStore::write(QString method, QVariantMap args) const
{
    if (!m_plugins)
        co_return false;
    const ChannelReply reply = co_await m_plugins->call(channels::preferences, method, args);
    co_return reply.ok;
}

} // namespace tallyra
