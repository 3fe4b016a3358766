#include "preferences_store.h"

#include "core/channels.h"
#include "core/plugin_registry.h"

using namespace Qt::Literals::StringLiterals;

namespace tallyra {

QCoro::Task<PreferencesStore> PreferencesStore::open()
{
    PreferencesStore store;
    const ChannelReply reply = co_await PluginRegistry::instance().call(channels::preferences, u"getAll"_s);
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
    const auto reply = co_await PluginRegistry::instance().call(channels::preferences, u"setString"_s, args);
    co_return reply.ok;
}

QCoro::Task<bool> PreferencesStore::setBool(QString key, bool value)
{
    m_values.insert(key, value);
    const QVariantMap args{{u"key"_s, key}, {u"value"_s, value}};
    const auto reply = co_await PluginRegistry::instance().call(channels::preferences, u"setBool"_s, args);
    co_return reply.ok;
}

QCoro::Task<bool> PreferencesStore::remove(QString key)
{
    m_values.remove(key);
    const QVariantMap args{{u"key"_s, key}};
    const auto reply = co_await PluginRegistry::instance().call(channels::preferences, u"remove"_s, args);
    co_return reply.ok;
}

QCoro::Task<bool> PreferencesStore::clear()
{
    m_values.clear();
    const auto reply = co_await PluginRegistry::instance().call(channels::preferences, u"clear"_s);
    co_return reply.ok;
}

} // namespace tallyra
