#pragma once

#include "core/plugin_registry.h"

#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QObject>
#include <QTimer>
#include <QUrl>

#include <deque>
#include <memory>

namespace tallyra::host {

// Sends usage-analytics events to the collector named in the project options, with the GA4 measurement
// protocol: batched (up to 25 events a request, gathered for a moment after the first), asynchronous (the
// UI thread never waits for the network), and kept when they cannot be sent — in a bounded queue, also
// saved to disk, that is sent once the collector answers again. While collection is off nothing is
// recorded and nothing leaves the machine.
class AnalyticsSender : public QObject {
    Q_OBJECT
public:
    AnalyticsSender();

    // The project options of the app (collectorUrl, appId, apiSecret, ...); returns an error text or empty.
    QString configure(const QVariantMap &options);
    // Returns an error text (an event name the protocol refuses) or empty.
    QString logEvent(const QString &name, const QVariantMap &parameters);
    void setCollectionEnabled(bool enabled);
    bool isCollectionEnabled() const { return m_enabled; }

    qsizetype pendingCount() const { return qsizetype(m_queue.size()); }
    // Where the queue is kept between runs.
    static QString storagePath();

    static constexpr qsizetype maxQueued = 500;
    static constexpr int maxBatch = 25;
    static constexpr int gatherMs = 500;
    static constexpr int requestTimeoutMs = 30000;

Q_SIGNALS:
    // After each attempt to send (for tests and diagnostics).
    void sendFinished(bool delivered);

private:
    struct Event {
        quint64 id;
        QJsonObject json;
    };
    void scheduleFlush(int delayMs);
    void flush();
    void load();
    void save() const;

    QNetworkAccessManager m_network;
    QTimer m_flushTimer;
    QUrl m_collector;
    QString m_appId;
    QString m_apiSecret;
    QString m_instanceId;
    bool m_configured = false;
    bool m_enabled = true;
    bool m_inFlight = false;
    int m_failures = 0;
    quint64 m_nextId = 1;
    std::deque<Event> m_queue;
};

// Usage-analytics events: log event, collection switch. Both plug-ins share the one sender.
struct AnalyticsPlugin {
    static void registerWith(PluginRegistrar registrar, std::shared_ptr<AnalyticsSender> sender);
};

// Initialisation of the analytics project.
struct AnalyticsCorePlugin {
    static void registerWith(PluginRegistrar registrar, std::shared_ptr<AnalyticsSender> sender);
};

} // namespace tallyra::host
