#pragma once

// What the tests that run against the local stack need from it besides the app: its address and keys,
// confirmed accounts made without mail, the codes and links the auth service mailed, raw
// answers fetched past the client, queries on the database (usage counters among them), and extra
// gateways with other auth settings on the same database.

#include "backend/backend_client.h"
#include "build_settings.h"
#include "test_plugins.h"
#include "test_support.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tallyra::test::stack {

inline QString env(const char *key)
{
    return stackEnvironment().value(QString::fromLatin1(key));
}

inline BackendConfig config(const QString &url = {})
{
    BackendConfig config;
    config.url = url.isEmpty() ? env("TALLYRA_URL") : url;
    config.anonKey = env("TALLYRA_ANON_KEY");
    return config;
}

// One client of the stack for the whole test program, as the app has one of the hosted backend.
inline BackendClient &client()
{
    static auto *stackClient = new BackendClient(config(), programPlugins());
    return *stackClient;
}

// The build's demo hall ticket number, carried by everybody who is not a student.
inline QString demoHtno()
{
    return QString::fromLatin1(settings::demoHtno);
}

// An address no other test or run has used (mails to one address are rate limited).
inline QString uniqueEmail(const char *tag)
{
    static int sequence = 0;
    return QStringLiteral("client-%1-%2-%3-%4@example.com")
        .arg(QString::fromLatin1(tag))
        .arg(QDateTime::currentMSecsSinceEpoch())
        .arg(QCoreApplication::applicationPid())
        .arg(++sequence);
}

struct HttpAnswer {
    int status = 0;
    QByteArray body;
    QHash<QByteArray, QByteArray> headers;
};

// One request straight through the network stack, not through the client under test.
inline HttpAnswer http(const QByteArray &method, const QString &url, const QByteArray &body,
                       const QList<QPair<QByteArray, QByteArray>> &headers)
{
    QNetworkAccessManager network;
    QNetworkRequest request{QUrl(url)};
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    for (const auto &[name, value] : headers)
        request.setRawHeader(name, value);
    QNetworkReply *reply = network.sendCustomRequest(request, method, body);
    EXPECT_TRUE(waitFor([reply] { return reply->isFinished(); }, std::chrono::seconds(30)));
    HttpAnswer answer;
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.body = reply->readAll();
    for (const auto &[name, value] : reply->rawHeaderPairs())
        answer.headers.insert(name.toLower(), value);
    delete reply;
    return answer;
}

// A confirmed account made through the auth service's admin door, without any mail.
inline void createConfirmedUser(const QString &email, const QString &password)
{
    const QByteArray key = env("TALLYRA_SERVICE_ROLE_KEY").toUtf8();
    const QByteArray body =
        QStringLiteral(R"({"email":"%1","password":"%2","email_confirm":true})").arg(email, password).toUtf8();
    const HttpAnswer answer =
        http("POST", env("TALLYRA_URL") + QStringLiteral("/auth/v1/admin/users"), body,
             {{"apikey", key}, {"Authorization", "Bearer " + key}, {"Content-Type", "application/json"}});
    ASSERT_TRUE(answer.status == 200 || answer.status == 201) << answer.status << " " << answer.body.toStdString();
}

// The headers of the newest mail of this kind ("signup", "recovery") to this address, from the mailbox
// folder; empty when none arrives within a few seconds.
inline QHash<QString, QString> mail(const QString &email, const QString &kind, const QString &mailbox = {})
{
    const QDir folder(mailbox.isEmpty() ? env("TALLYRA_MAILBOX") : mailbox);
    QHash<QString, QString> found;
    waitFor(
        [&] {
            const QStringList files =
                folder.entryList({QStringLiteral("*.eml")}, QDir::Files, QDir::Name | QDir::Reversed);
            for (const QString &name : files) {
                QFile file(folder.filePath(name));
                if (!file.open(QIODevice::ReadOnly))
                    continue;
                QHash<QString, QString> headers;
                while (!file.atEnd()) {
                    const QString line = QString::fromUtf8(file.readLine()).trimmed();
                    if (line.isEmpty())
                        break;
                    headers.insert(line.section(u':', 0, 0).trimmed(), line.section(u':', 1).trimmed());
                }
                if (headers.value(QStringLiteral("To")) == email
                    && headers.value(QStringLiteral("X-Tallyra-Kind")) == kind) {
                    found = headers;
                    return true;
                }
            }
            return false;
        },
        std::chrono::seconds(10));
    EXPECT_FALSE(found.isEmpty()) << "no " << kind.toStdString() << " mail to " << email.toStdString();
    return found;
}

inline QString mailedCode(const QString &email, const QString &kind, const QString &mailbox = {})
{
    return mail(email, kind, mailbox).value(QStringLiteral("X-Tallyra-Code"));
}

// One value from the database, as the superuser.
inline QString sql(const QString &statement)
{
    QProcess psql;
    QString program = QStringLiteral("/usr/lib/postgresql/15/bin/psql");
    if (!QFileInfo::exists(program))
        program = QStringLiteral("psql");
    psql.start(program,
               {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-tA"), QStringLiteral("-h"),
                env("TALLYRA_PG_HOST"), QStringLiteral("-p"), env("TALLYRA_PG_PORT"), QStringLiteral("-U"),
                env("TALLYRA_PG_USER"), QStringLiteral("-d"), env("TALLYRA_PG_DB"), QStringLiteral("-c"), statement});
    EXPECT_TRUE(psql.waitForFinished(30000));
    EXPECT_EQ(psql.exitCode(), 0) << psql.readAllStandardError().toStdString();
    return QString::fromUtf8(psql.readAllStandardOutput()).trimmed();
}

// The user's counters as "feature=count:htno" joined by commas, in feature order (htno empty for a user
// who is not a student).
inline QString featureCounts(const QString &uid)
{
    static const QRegularExpression uuid(QStringLiteral("^[0-9a-f-]{36}$"));
    if (!uuid.match(uid).hasMatch())
        return QStringLiteral("<not a uid: %1>").arg(uid);
    return sql(QStringLiteral("select coalesce(string_agg(feature || '=' || count || ':' || coalesce(htno, ''), ',' "
                              "order by feature), '') "
                              "from tallyra.feature_usage where uid = '%1'")
                   .arg(uid));
}

// A second gateway on the stack's database with other auth settings (say "--autoconfirm" or a short code
// lifetime), for the answers the shared gateway is not set up to give. Stops when destroyed.
class ExtraGateway {
public:
    explicit ExtraGateway(const QStringList &settings)
    {
        QFile pidFile(qEnvironmentVariable("TALLYRA_STACK_DIR") + QStringLiteral("/gateway.pid"));
        if (!pidFile.open(QIODevice::ReadOnly) || !m_dir.isValid())
            return;
        QDir().mkpath(mailbox());
        const QString pid = QString::fromUtf8(pidFile.readAll()).trimmed();
        const QString binary = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
        if (binary.isEmpty())
            return;
        QStringList arguments = {QStringLiteral("serve"),
                                 QStringLiteral("--host"),
                                 QStringLiteral("127.0.0.1"),
                                 QStringLiteral("--port"),
                                 QStringLiteral("0"),
                                 QStringLiteral("--threads"),
                                 QStringLiteral("8"),
                                 QStringLiteral("--pool-size"),
                                 QStringLiteral("1"),
                                 QStringLiteral("--auth-pool-size"),
                                 QStringLiteral("1"),
                                 QStringLiteral("--db"),
                                 QStringLiteral("host=%1 port=%2 dbname=%3")
                                     .arg(env("TALLYRA_PG_HOST"), env("TALLYRA_PG_PORT"), env("TALLYRA_PG_DB")),
                                 QStringLiteral("--mailbox-dir"),
                                 mailbox(),
                                 QStringLiteral("--ready-file"),
                                 m_dir.filePath(QStringLiteral("ready"))};
        arguments += settings;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TALLYRA_JWT_SECRET"), env("TALLYRA_JWT_SECRET"));
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(binary, arguments);
        waitFor(
            [this] {
                return QFileInfo(m_dir.filePath(QStringLiteral("ready"))).size() > 0
                       || m_process.state() == QProcess::NotRunning;
            },
            std::chrono::seconds(15));
        QFile ready(m_dir.filePath(QStringLiteral("ready")));
        if (ready.open(QIODevice::ReadOnly)) {
            const QString port = QString::fromUtf8(ready.readAll()).trimmed();
            if (!port.isEmpty())
                m_url = QStringLiteral("http://127.0.0.1:%1").arg(port);
        }
    }
    ~ExtraGateway()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished(2000);
    }
    // Empty when it could not be started.
    QString url() const { return m_url; }
    QString mailbox() const { return m_dir.filePath(QStringLiteral("mailbox")); }

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    QString m_url;
};

} // namespace tallyra::test::stack
