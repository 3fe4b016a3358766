#include "http_transport.h"

#include "backend_error.h"

#include <QFuture>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QPromise>
#include <QTimer>

#include <memory>

#include <qcoro/qcorofuture.h>
#include <qcoro/qcorosignal.h>

using namespace Qt::Literals::StringLiterals;

namespace tallyra {

namespace {

// Room the JSON decoder may read past the end of the text (simdjson's padding).
constexpr qsizetype decoderPadding = 64;

struct ReplyDeleter {
    void operator()(QNetworkReply *reply) const
    {
        if (reply) {
            reply->disconnect();
            reply->abort();
            reply->deleteLater();
        }
    }
};

QString secondsText(std::chrono::milliseconds duration)
{
    const double seconds = double(duration.count()) / 1000.0;
    return seconds == double(qint64(seconds)) ? QString::number(qint64(seconds)) : QString::number(seconds, 'f', 1);
}

} // namespace

// The transport's half on its own thread: the network manager, the replies and their timers.
class HttpReceiver : public QObject {
public:
    explicit HttpReceiver(RequestTimeouts timeouts) : m_timeouts(timeouts) {}

    // Answers `request` into `promise`: its outcome, or the exception that ended it.
    QCoro::Task<void> fulfil(HttpRequest request, std::shared_ptr<QPromise<void>> promise,
                             std::shared_ptr<std::optional<HttpResponse>> outcome,
                             std::shared_ptr<std::exception_ptr> failure)
    {
        try {
            *outcome = co_await receive(std::move(request));
        } catch (...) {
            *failure = std::current_exception();
        }
        promise->finish();
    }

private:
    QCoro::Task<HttpResponse> receive(HttpRequest request);

    RequestTimeouts m_timeouts;
    std::unique_ptr<QNetworkAccessManager> m_network; // made on first use, on this thread
};

HttpTransport::HttpTransport(RequestTimeouts timeouts, QObject *parent)
    : QObject(parent), m_timeouts(timeouts), m_receiver(new HttpReceiver(timeouts))
{
    m_thread.setObjectName(QStringLiteral("tallyra-network"));
    m_receiver->moveToThread(&m_thread);
    QObject::connect(&m_thread, &QThread::finished, m_receiver, &QObject::deleteLater);
    m_thread.start();
}

HttpTransport::~HttpTransport()
{
    m_thread.quit();
    m_thread.wait();
}

QCoro::Task<HttpResponse> HttpTransport::send(HttpRequest request)
{
    auto promise = std::make_shared<QPromise<void>>();
    auto outcome = std::make_shared<std::optional<HttpResponse>>();
    auto failure = std::make_shared<std::exception_ptr>();
    QFuture<void> done = promise->future();
    promise->start();
    QMetaObject::invokeMethod(m_receiver,
                              [receiver = m_receiver, request = std::move(request), promise, outcome,
                               failure]() mutable { receiver->fulfil(std::move(request), promise, outcome, failure); });
    co_await done;
    if (*failure)
        std::rethrow_exception(*failure);
    if (!*outcome)
        throw BackendError(BackendError::Kind::Network, u"The request was cancelled"_s);
    co_return std::move(**outcome);
}

QCoro::Task<HttpResponse> HttpReceiver::receive(HttpRequest request)
{
    if (!m_network) {
        m_network = std::make_unique<QNetworkAccessManager>();
        // Each call asks the server afresh; answers are kept (and revalidated) by the backend client.
        m_network->setCache(nullptr);
        m_network->setAutoDeleteReplies(false);
    }
    QNetworkRequest networkRequest(request.url);
    for (const auto &[name, value] : request.headers)
        networkRequest.setRawHeader(name, value);
    networkRequest.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    networkRequest.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);

    std::unique_ptr<QNetworkReply, ReplyDeleter> reply(
        m_network->sendCustomRequest(networkRequest, request.method, request.body));

    // Shared with the callbacks below, which may still fire while this coroutine is suspended.
    struct Progress {
        QByteArray body;
        bool timedOut = false;
        bool tooLarge = false;
        bool done = false;
    };
    auto progress = std::make_shared<Progress>();

    QTimer idleTimer;
    idleTimer.setSingleShot(true);
    idleTimer.setInterval(m_timeouts.idle);
    QTimer totalTimer;
    totalTimer.setSingleShot(true);
    totalTimer.setInterval(m_timeouts.total);
    QNetworkReply *raw = reply.get();
    // The abort runs from the event loop, not inside the timer's own signal: it resumes this coroutine,
    // which then destroys the timers.
    auto giveUp = [raw, progress] {
        progress->timedOut = true;
        QTimer::singleShot(0, raw, [raw] { raw->abort(); });
    };
    QObject::connect(&idleTimer, &QTimer::timeout, raw, giveUp);
    QObject::connect(&totalTimer, &QTimer::timeout, raw, giveUp);
    auto stillAlive = [&idleTimer] { idleTimer.start(); };
    QObject::connect(raw, &QNetworkReply::uploadProgress, &idleTimer, stillAlive);
    QObject::connect(raw, &QNetworkReply::metaDataChanged, &idleTimer, [raw, progress, &idleTimer] {
        idleTimer.start();
        // Size the buffer once, with the decoder's padding, so that the body is never copied again.
        bool known = false;
        const qint64 length = raw->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        if (known && length > 0 && length <= HttpTransport::maxBodyBytes && progress->body.isEmpty())
            progress->body.reserve(qsizetype(length) + decoderPadding);
    });
    QObject::connect(raw, &QNetworkReply::readyRead, &idleTimer, [raw, progress, &idleTimer] {
        idleTimer.start();
        QByteArray &body = progress->body;
        const qint64 available = raw->bytesAvailable();
        if (available <= 0)
            return;
        if (body.size() + available > HttpTransport::maxBodyBytes) {
            progress->tooLarge = true;
            raw->abort();
            return;
        }
        const qsizetype old = body.size();
        if (body.capacity() < old + available + decoderPadding)
            body.reserve(std::max<qsizetype>(2 * body.capacity(), old + available + decoderPadding));
        body.resize(old + qsizetype(available));
        const qint64 read = raw->read(body.data() + old, available);
        body.resize(old + qsizetype(std::max<qint64>(read, 0)));
    });
    idleTimer.start();
    totalTimer.start();

    if (!raw->isFinished())
        co_await qCoro(raw, &QNetworkReply::finished);
    idleTimer.stop();
    totalTimer.stop();

    if (progress->timedOut) {
        throw BackendError(BackendError::Kind::Timeout,
                           u"The server did not answer in time (%1 s without an answer, or %2 s in all)"_s.arg(
                               secondsText(m_timeouts.idle), secondsText(m_timeouts.total)));
    }
    if (progress->tooLarge)
        throw BackendError(BackendError::Kind::Network, u"The server's answer is too large"_s);

    // Whatever is left unread (a reply may finish without a last readyRead).
    if (raw->bytesAvailable() > 0) {
        const QByteArray rest = raw->readAll();
        if (progress->body.capacity() < progress->body.size() + rest.size() + decoderPadding)
            progress->body.reserve(progress->body.size() + rest.size() + decoderPadding);
        progress->body.append(rest);
    }

    const QNetworkReply::NetworkError error = raw->error();
    const QVariant statusAttribute = raw->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Errors below 200 are transport failures (refused, reset, cut short, TLS...): whatever arrived is
    // not a complete answer, even when a status line came first.
    if (error != QNetworkReply::NoError && (error < 200 || !statusAttribute.isValid()))
        throw BackendError(BackendError::Kind::Network, raw->errorString());

    HttpResponse response;
    response.status = statusAttribute.toInt();
    for (const auto &[name, value] : raw->rawHeaderPairs())
        response.headers.insert(name.toLower(), value);
    bool known = false;
    const qint64 length = raw->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
    if (known && length != progress->body.size() && !response.headers.contains("content-encoding"))
        throw BackendError(
            BackendError::Kind::Network,
            u"The server's answer was cut short (%1 of %2 bytes)"_s.arg(progress->body.size()).arg(length));
    response.body = std::move(progress->body);
    co_return response;
}

} // namespace tallyra
