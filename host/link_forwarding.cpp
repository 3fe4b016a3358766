#include "link_forwarding.h"

#include "plugins/app_links_plugin.h"

#include <QCoreApplication>
#include <QFileOpenEvent>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStringList>

namespace {

QString socketName()
{
    return QStringLiteral("tallyra-links-") + qEnvironmentVariable("USER", QStringLiteral("user"));
}

constexpr int timeoutMs = 1000;
constexpr qint64 maximumLinkBytes = 8 * 1024;

} // namespace

bool LinkForwarding::forwardToRunningInstance(const QStringList &arguments)
{
    QStringList links;
    for (const QString &argument : arguments.mid(1)) {
        if (tallyra::host::AppLinksPlugin::isAppLink(argument))
            links.append(argument);
    }
    if (links.isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(socketName());
    if (!socket.waitForConnected(timeoutMs))
        return false;
    for (const QString &link : links)
        socket.write(link.toUtf8() + '\n');
    socket.waitForBytesWritten(timeoutMs);
    socket.disconnectFromServer();
    return true;
}

void LinkForwarding::listen(std::shared_ptr<tallyra::PluginRegistry> plugins)
{
    m_plugins = std::move(plugins);
    QCoreApplication::instance()->installEventFilter(this);
    m_server = new QLocalServer(this);
    // Only this user's processes may hand links over.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(socketName())) {
        // A socket left behind by a crashed instance.
        QLocalServer::removeServer(socketName());
        if (!m_server->listen(socketName()))
            return;
    }
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
                while (socket->canReadLine())
                    tallyra::host::AppLinksPlugin::deliver(*m_plugins, QString::fromUtf8(socket->readLine()).trimmed());
                if (socket->bytesAvailable() > maximumLinkBytes)
                    socket->abort();
            });
        }
    });
}

bool LinkForwarding::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == QCoreApplication::instance() && event->type() == QEvent::FileOpen) {
        const QUrl url = static_cast<QFileOpenEvent *>(event)->url();
        if (m_plugins && tallyra::host::AppLinksPlugin::deliver(*m_plugins, url.toString()))
            return true;
    }
    return QObject::eventFilter(watched, event);
}
