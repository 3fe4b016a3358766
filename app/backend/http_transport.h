#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPair>
#include <QUrl>

#include <chrono>

#include <qcoro/qcorotask.h>

namespace tallyra {

// How long one request may take. A server that sends nothing for `idle` ends the request, and so does
// any request still running after `total`, so no screen waits for ever.
struct RequestTimeouts {
    std::chrono::milliseconds idle{std::chrono::seconds(30)};
    std::chrono::milliseconds total{std::chrono::seconds(120)};
};

struct HttpRequest {
    QByteArray method = "GET";
    QUrl url;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
};

struct HttpResponse {
    int status = 0;
    QByteArray body;                       // with spare room at the end for the JSON decoder
    QHash<QByteArray, QByteArray> headers; // names in lower case

    bool isSuccess() const { return status >= 200 && status < 300; }
};

// Sends requests with the platform's network stack (which does the socket work on its own thread) and
// collects the whole body. An answer with any HTTP status is returned; only a missing or incomplete
// answer throws (BackendError of kind Network or Timeout). No retries, no cache.
class HttpTransport : public QObject {
    Q_OBJECT
public:
    explicit HttpTransport(RequestTimeouts timeouts = {}, QObject *parent = nullptr);

    QCoro::Task<HttpResponse> send(HttpRequest request);
    const RequestTimeouts &timeouts() const { return m_timeouts; }

    // Replies larger than this are refused rather than filling memory.
    static constexpr qsizetype maxBodyBytes = qsizetype(1) << 30;

private:
    QNetworkAccessManager m_network;
    RequestTimeouts m_timeouts;
};

} // namespace tallyra
