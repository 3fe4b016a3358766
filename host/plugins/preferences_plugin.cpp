/*
 * Serves preferences from a JSON file without keeping a copy in memory. A change loads the whole
 * map, edits one entry or empties it, and writes the whole map back before answering; getAll loads
 * and answers without writing.
 */
#include "preferences_plugin.h"

#include "core/channels.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

namespace tallyra::host {

namespace {

QVariantMap load()
{
    QFile file(PreferencesPlugin::storagePath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // An unreadable file counts as empty preferences rather than stopping the app.
    return QJsonDocument::fromJson(file.readAll()).object().toVariantMap();
}

bool store(const QVariantMap &values)
{
    const QString path = PreferencesPlugin::storagePath();
    // The data folder may be missing before the first save, and QSaveFile does not create folders.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QJsonDocument(QJsonObject::fromVariantMap(values)).toJson(QJsonDocument::Compact));
    // QSaveFile writes to a temporary file and replaces the real one here. An earlier write error
    // makes commit() return false, so the old file stays and write() needs no check of its own.
    return file.commit();
}

} // namespace

QString PreferencesPlugin::storagePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/preferences.json");
}

void PreferencesPlugin::registerWith(PluginRegistrar registrar)
{
    registrar.setMethodHandler(
        channels::preferences, [](const QString &method, const QVariantMap &args, ReplyCallback reply) {
            if (method == QLatin1String("getAll")) {
                reply(ChannelReply::success(load()));
                return;
            }
            QVariantMap values = load();
            const QString key = args.value(QStringLiteral("key")).toString();
            if (method == QLatin1String("setString")) {
                values.insert(key, args.value(QStringLiteral("value")).toString());
            } else if (method == QLatin1String("setBool")) {
                // The type chosen here is what the JSON keeps: true is stored as true, not as
                // "true".
                values.insert(key, args.value(QStringLiteral("value")).toBool());
            } else if (method == QLatin1String("remove")) {
                values.remove(key);
            } else if (method == QLatin1String("clear")) {
                values.clear();
            } else {
                // Returning here keeps an unknown method from rewriting the file.
                reply(ChannelReply::failure(QStringLiteral("Unknown preferences method %1").arg(method)));
                return;
            }
            if (store(values))
                reply(ChannelReply::success(true));
            else
                reply(ChannelReply::failure(QStringLiteral("Could not write %1").arg(storagePath())));
        });
}

} // namespace tallyra::host
