#pragma once

#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <optional>

#include <qcoro/qcorotask.h>

namespace tallyra {

class PluginRegistry;

// The preferences store as the app sees it: opened asynchronously once per use, then read from an
// in-memory copy; every write goes to the store at once. Absent keys read as absent.
class PreferencesStore {
public:
    static QCoro::Task<PreferencesStore> open(PluginRegistry &plugins);

    std::optional<QString> getString(const QString &key) const;
    std::optional<bool> getBool(const QString &key) const;
    bool contains(const QString &key) const { return m_values.contains(key); }

    // Each resolves when the value is stored; false when the store refused it.
    QCoro::Task<bool> setString(QString key, QString value);
    QCoro::Task<bool> setBool(QString key, bool value);
    QCoro::Task<bool> remove(QString key);
    QCoro::Task<bool> clear();

private:
    explicit PreferencesStore(PluginRegistry &plugins);
    QCoro::Task<bool> write(QString method, QVariantMap args) const;

    // Writes after the window's channels are gone report a refusal.
    QPointer<PluginRegistry> m_plugins;
    QVariantMap m_values;
};

} // namespace tallyra
