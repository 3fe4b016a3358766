#pragma once

// What the account tests need from the local stack besides the app itself: the process-wide backend
// client pointed at it, accounts made directly, the codes the auth service mailed, and the usage counters
// as the database holds them.

#include "backend/backend_client.h"
#include "core/channels.h"
#include "core/plugin_registry.h"
#include "plugins/preferences_plugin.h"
#include "test_support.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace tallyra::test::stack {

// Points the process-wide backend client at the stack; call before anything touches it.
inline void useLocalStack()
{
    const QMap<QString, QString> env = stackEnvironment();
    BackendConfig config;
    config.url = env.value(QStringLiteral("TALLYRA_URL"));
    config.anonKey = env.value(QStringLiteral("TALLYRA_ANON_KEY"));
    BackendClient::setDefaultConfig(config);
}

// Fresh preferences, a keychain held in `keychain`, and app links that never come.
inline void registerPlugins(QHash<QString, QString> &keychain)
{
    QFile::remove(host::PreferencesPlugin::storagePath());
    PluginRegistry &registry = PluginRegistry::instance();
    registry.reset();
    host::PreferencesPlugin::registerWith(registry.registrarForPlugin(QStringLiteral("prefs")));
    registry.setMethodHandler(channels::appLinks, [](const QString &, const QVariantMap &, ReplyCallback reply) {
        reply(ChannelReply::success());
    });
    registry.setMethodHandler(channels::secureStorage, [&keychain](const QString &method, const QVariantMap &args, ReplyCallback reply) {
        const QString key = args.value(QStringLiteral("key")).toString();
        if (method == QLatin1String("write"))
            keychain.insert(key, args.value(QStringLiteral("value")).toString());
        const bool found = method == QLatin1String("read") && keychain.contains(key);
        reply(ChannelReply::success(found ? QVariant(keychain.value(key)) : QVariant()));
    });
}

// An address no other test run has used (mails to one address are rate limited).
inline QString uniqueEmail(const char *tag)
{
    return QStringLiteral("%1-%2-%3@example.com")
        .arg(QString::fromLatin1(tag))
        .arg(QDateTime::currentMSecsSinceEpoch())
        .arg(QCoreApplication::applicationPid());
}

// The demo hall ticket number of the stack's data, used for everybody who is not a student.
inline QString demoHtno()
{
    return QStringLiteral("160121733001");
}

// The six digits of the newest mail of this kind ("signup", "recovery") to this address; empty when
// none arrives within a few seconds.
inline QString mailedCode(const QString &email, const QString &kind)
{
    const QDir mailbox(stackEnvironment().value(QStringLiteral("TALLYRA_MAILBOX")));
    QString code;
    waitFor([&] {
        const QStringList files = mailbox.entryList({QStringLiteral("*.eml")}, QDir::Files, QDir::Name | QDir::Reversed);
        for (const QString &name : files) {
            QFile file(mailbox.filePath(name));
            if (!file.open(QIODevice::ReadOnly))
                continue;
            QHash<QString, QString> headers;
            while (!file.atEnd()) {
                const QString line = QString::fromUtf8(file.readLine()).trimmed();
                if (line.isEmpty())
                    break;
                headers.insert(line.section(QLatin1Char(':'), 0, 0).trimmed(), line.section(QLatin1Char(':'), 1).trimmed());
            }
            if (headers.value(QStringLiteral("To")) == email && headers.value(QStringLiteral("X-Tallyra-Kind")) == kind) {
                code = headers.value(QStringLiteral("X-Tallyra-Code"));
                return true;
            }
        }
        return false;
    }, std::chrono::seconds(10));
    EXPECT_FALSE(code.isEmpty()) << "no " << kind.toStdString() << " mail to " << email.toStdString();
    return code;
}

// A confirmed account made through the auth service's admin door, without any mail.
inline void createConfirmedUser(const QString &email, const QString &password)
{
    const QMap<QString, QString> env = stackEnvironment();
    const QByteArray key = env.value(QStringLiteral("TALLYRA_SERVICE_ROLE_KEY")).toUtf8();
    QNetworkAccessManager network;
    QNetworkRequest request(QUrl(env.value(QStringLiteral("TALLYRA_URL")) + QStringLiteral("/auth/v1/admin/users")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.setRawHeader("apikey", key);
    request.setRawHeader("Authorization", "Bearer " + key);
    QJsonObject body;
    body.insert(QStringLiteral("email"), email);
    body.insert(QStringLiteral("password"), password);
    body.insert(QStringLiteral("email_confirm"), true);
    QNetworkReply *reply = network.post(request, QJsonDocument(body).toJson(QJsonDocument::Compact));
    ASSERT_TRUE(waitFor([reply] { return reply->isFinished(); }));
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray answer = reply->readAll();
    delete reply;
    ASSERT_TRUE(status == 200 || status == 201) << status << " " << answer.toStdString();
}

// The user's counters as "feature=count:htno" joined by commas, in feature order (htno empty for a user
// who is not a student).
inline QString featureCounts(const QString &uid)
{
    static const QRegularExpression uuid(QStringLiteral("^[0-9a-f-]{36}$"));
    if (!uuid.match(uid).hasMatch())
        return QStringLiteral("<not a uid: %1>").arg(uid);
    const QMap<QString, QString> env = stackEnvironment();
    QProcess psql;
    psql.start(QStringLiteral("psql"),
               {QStringLiteral("-h"), env.value(QStringLiteral("TALLYRA_PG_HOST")), QStringLiteral("-p"),
                env.value(QStringLiteral("TALLYRA_PG_PORT")), QStringLiteral("-U"), env.value(QStringLiteral("TALLYRA_PG_USER")),
                QStringLiteral("-d"), env.value(QStringLiteral("TALLYRA_PG_DB")), QStringLiteral("-AtX"), QStringLiteral("-c"),
                QStringLiteral("select coalesce(string_agg(feature || '=' || count || ':' || coalesce(htno, ''), ',' order by feature), '') "
                               "from tallyra.feature_usage where uid = '%1'")
                    .arg(uid)});
    if (!psql.waitForFinished(10000) || psql.exitCode() != 0)
        return QStringLiteral("<psql failed: %1>").arg(QString::fromUtf8(psql.readAllStandardError()));
    return QString::fromUtf8(psql.readAllStandardOutput()).trimmed();
}

} // namespace tallyra::test::stack
