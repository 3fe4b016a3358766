#pragma once

// A small HTTP/1.1 server on 127.0.0.1 for tests that need a backend which misbehaves on purpose: it
// answers each request with whatever the test's handler returns, including answers cut short, answers
// that never come, and connections closed without a word. It runs on the test's event loop.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <QUrlQuery>

#include <functional>

namespace tallyra::test {

struct FakeRequest {
    QByteArray method;
    QByteArray target;                     // path and query as sent
    QHash<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;

    QString path() const { return QUrl(QString::fromUtf8(target)).path(); }
    QUrlQuery query() const { return QUrlQuery(QUrl(QString::fromUtf8(target))); }
    QByteArray header(const QByteArray &name) const { return headers.value(name.toLower()); }
};

struct FakeResponse {
    enum class Mode {
        Normal,
        NeverAnswer, // keep the connection open and say nothing
        Truncate,    // announce the whole body, send only `sendBytes` of it, close
        CloseAtOnce, // close the connection without an answer
    };
    int status = 200;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers = {{"Content-Type", "application/json"}};
    Mode mode = Mode::Normal;
    qsizetype sendBytes = 0;

    static FakeResponse json(int status, QByteArray body) { return FakeResponse{status, std::move(body)}; }
    static FakeResponse never()
    {
        FakeResponse response;
        response.mode = Mode::NeverAnswer;
        return response;
    }
};

class FakeHttpServer {
public:
    using Handler = std::function<FakeResponse(const FakeRequest &)>;

    // Listens on a free port, or on `port` when one is given (say, one a client was already told about).
    explicit FakeHttpServer(Handler handler = {}, quint16 port = 0) : m_handler(std::move(handler))
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                accept(socket);
        });
        m_server.listen(QHostAddress::LocalHost, port);
    }

    bool isListening() const { return m_server.isListening(); }

    void setHandler(Handler handler) { m_handler = std::move(handler); }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }
    quint16 port() const { return m_server.serverPort(); }
    const QList<FakeRequest> &requests() const { return m_requests; }
    void clearRequests() { m_requests.clear(); }

    // A URL on which nothing listens (the port was just free).
    static QString refusingUrl()
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        const quint16 port = probe.serverPort();
        probe.close();
        return QStringLiteral("http://127.0.0.1:%1").arg(port);
    }

    static QByteArray reason(int status)
    {
        switch (status) {
        case 200:
            return "OK";
        case 201:
            return "Created";
        case 204:
            return "No Content";
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 422:
            return "Unprocessable Entity";
        case 429:
            return "Too Many Requests";
        case 500:
            return "Internal Server Error";
        case 503:
            return "Service Unavailable";
        default:
            return "Status";
        }
    }

private:
    void accept(QTcpSocket *socket)
    {
        auto buffer = std::make_shared<QByteArray>();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
            buffer->append(socket->readAll());
            serve(socket, *buffer);
        });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

    void serve(QTcpSocket *socket, QByteArray &buffer)
    {
        const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        FakeRequest request;
        const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        request.method = requestLine.value(0);
        request.target = requestLine.value(1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon > 0)
                request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
        }
        const qsizetype length = request.headers.value("content-length").toLongLong();
        if (buffer.size() < headerEnd + 4 + length)
            return;
        request.body = buffer.mid(headerEnd + 4, length);
        buffer.remove(0, headerEnd + 4 + length);
        m_requests.append(request);

        const FakeResponse response = m_handler ? m_handler(request) : FakeResponse::json(404, "{}");
        switch (response.mode) {
        case FakeResponse::Mode::NeverAnswer:
            return;
        case FakeResponse::Mode::CloseAtOnce:
            socket->abort();
            return;
        default:
            break;
        }
        QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reason(response.status) + "\r\n";
        for (const auto &[name, value] : response.headers)
            out += name + ": " + value + "\r\n";
        out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\nConnection: close\r\n\r\n";
        if (response.mode == FakeResponse::Mode::Truncate)
            out += response.body.left(response.sendBytes);
        else
            out += response.body;
        socket->write(out);
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    Handler m_handler;
    QList<FakeRequest> m_requests;
};

} // namespace tallyra::test
