#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

#include <qcoro/qcorotask.h>

namespace tallyra {

// The preferences store as the app sees it: opened asynchronously once per use, then read from an
// in-memory copy; every write goes to the store at once. Absent keys read as absent.
class PreferencesStore {
public:
    static QCoro::Task<PreferencesStore> open();

    std::optional<QString> getString(const QString &key) const;
    std::optional<bool> getBool(const QString &key) const;
    bool contains(const QString &key) const { return m_values.contains(key); }

    // Each resolves when the value is stored; false when the store refused it.
    QCoro::Task<bool> setString(QString key, QString value);
    QCoro::Task<bool> setBool(QString key, bool value);
    QCoro::Task<bool> remove(QString key);
    QCoro::Task<bool> clear();

private:
    QVariantMap m_values;
};

} // namespace tallyra
