#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QThread>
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

class HttpReceiver;

// Sends requests with the platform's network stack and collects the whole body, all on a thread of its
// own: a big answer arriving chunk by chunk never holds up the caller's thread, which only learns of
// the finished answer. An answer with any HTTP status is returned; only a missing or incomplete answer
// throws (BackendError of kind Network or Timeout). No retries, no cache.
class HttpTransport : public QObject {
    Q_OBJECT
public:
    explicit HttpTransport(RequestTimeouts timeouts = {}, QObject *parent = nullptr);
    ~HttpTransport() override;

    QCoro::Task<HttpResponse> send(HttpRequest request);
    const RequestTimeouts &timeouts() const { return m_timeouts; }

    // Replies larger than this are refused rather than filling memory.
    static constexpr qsizetype maxBodyBytes = qsizetype(1) << 30;

private:
    RequestTimeouts m_timeouts;
    QThread m_thread;
    HttpReceiver *m_receiver; // lives on m_thread
};

} // namespace tallyra
