#include "analytics_plugin.h"

#include "core/channels.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrlQuery>

using namespace Qt::Literals::StringLiterals;

namespace tallyra::host {

namespace {

constexpr int longestRetryMs = 60000;
constexpr qsizetype maxParameterText = 100;

bool isEventName(const QString &name)
{
    static const QRegularExpression pattern(u"^[A-Za-z][A-Za-z0-9_]{0,39}$"_s);
    if (!pattern.match(name).hasMatch())
        return false;
    for (const char *prefix : {"firebase_", "google_", "ga_"}) {
        if (name.startsWith(QLatin1String(prefix)))
            return false;
    }
    return true;
}

QString newInstanceId()
{
    QString id;
    for (int i = 0; i < 4; ++i)
        id += u"%1"_s.arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
    return id;
}

} // namespace

AnalyticsSender::AnalyticsSender()
{
    m_flushTimer.setSingleShot(true);
    connect(&m_flushTimer, &QTimer::timeout, this, &AnalyticsSender::flush);
}

QString AnalyticsSender::storagePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + u"/analytics.json"_s;
}

void AnalyticsSender::load()
{
    QFile file(storagePath());
    QJsonObject state;
    if (file.open(QIODevice::ReadOnly))
        state = QJsonDocument::fromJson(file.readAll()).object();
    m_instanceId = state.value(u"app_instance_id"_s).toString();
    static const QRegularExpression hex32(u"^[0-9a-f]{32}$"_s);
    const bool fresh = !hex32.match(m_instanceId).hasMatch();
    if (fresh)
        m_instanceId = newInstanceId();
    for (const QJsonValue event : state.value(u"pending"_s).toArray()) {
        if (event.isObject() && qsizetype(m_queue.size()) < maxQueued)
            m_queue.push_back({m_nextId++, event.toObject()});
    }
    if (fresh)
        save();
}

void AnalyticsSender::save() const
{
    QJsonArray pending;
    for (const Event &event : m_queue)
        pending.append(event.json);
    QJsonObject state;
    state.insert(u"app_instance_id"_s, m_instanceId);
    state.insert(u"pending"_s, pending);
    const QString path = storagePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(QJsonDocument(state).toJson(QJsonDocument::Compact));
        file.commit();
    }
}

QString AnalyticsSender::configure(const QVariantMap &options)
{
    const QUrl collector(options.value(u"collectorUrl"_s).toString(), QUrl::StrictMode);
    if (!collector.isValid()
        || (collector.scheme() != QLatin1String("https") && collector.scheme() != QLatin1String("http"))
        || collector.host().isEmpty())
        return u"The analytics collector address is not usable: \"%1\""_s.arg(
            options.value(u"collectorUrl"_s).toString());
    if (!m_configured)
        load();
    m_collector = collector;
    m_appId = options.value(u"appId"_s).toString();
    m_apiSecret = options.value(u"apiSecret"_s).toString();
    m_configured = true;
    m_failures = 0;
    scheduleFlush(0);
    return {};
}

QString AnalyticsSender::logEvent(const QString &name, const QVariantMap &parameters)
{
    if (!isEventName(name))
        return u"Not a valid event name: \"%1\""_s.arg(name);
    if (!m_enabled)
        return {};
    QJsonObject params;
    for (auto it = parameters.cbegin(); it != parameters.cend(); ++it) {
        const QJsonValue value = QJsonValue::fromVariant(it.value());
        params.insert(it.key(), value.isString() ? QJsonValue(value.toString().left(maxParameterText)) : value);
    }
    QJsonObject event;
    event.insert(u"name"_s, name);
    event.insert(u"params"_s, params);
    event.insert(u"timestamp_micros"_s, QDateTime::currentMSecsSinceEpoch() * 1000);
    if (qsizetype(m_queue.size()) >= maxQueued)
        m_queue.pop_front(); // the oldest goes first when the collector has been away for long
    m_queue.push_back({m_nextId++, event});
    if (m_failures > 0)
        save(); // the collector is away: keep the event across a restart too
    if (qsizetype(m_queue.size()) >= maxBatch)
        scheduleFlush(0);
    else if (!m_flushTimer.isActive())
        scheduleFlush(gatherMs);
    return {};
}

void AnalyticsSender::setCollectionEnabled(bool enabled)
{
    m_enabled = enabled;
    if (enabled)
        scheduleFlush(0);
    else
        m_flushTimer.stop();
}

void AnalyticsSender::scheduleFlush(int delayMs)
{
    if (!m_inFlight)
        m_flushTimer.start(delayMs);
}

void AnalyticsSender::flush()
{
    if (!m_configured || !m_enabled || m_inFlight || m_queue.empty())
        return;
    QJsonArray events;
    quint64 lastId = 0;
    for (const Event &event : m_queue) {
        if (events.size() >= maxBatch)
            break;
        events.append(event.json);
        lastId = event.id;
    }
    QJsonObject body;
    body.insert(u"app_instance_id"_s, m_instanceId);
    body.insert(u"events"_s, events);

    QUrl url = m_collector;
    QUrlQuery query(url);
    query.addQueryItem(u"firebase_app_id"_s, m_appId);
    query.addQueryItem(u"api_secret"_s, m_apiSecret);
    url.setQuery(query);
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, u"application/json"_s);
    request.setTransferTimeout(requestTimeoutMs);
    m_inFlight = true;
    QNetworkReply *reply = m_network.post(request, QJsonDocument(body).toJson(QJsonDocument::Compact));
    connect(reply, &QNetworkReply::finished, this, [this, reply, lastId] {
        reply->deleteLater();
        m_inFlight = false;
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        const int code = status.toInt();
        // No answer, a server fault or "slow down": the batch waits. Any other answer took the events (the
        // protocol answers 2xx even to what it drops, and a refusal would not change on a second try).
        const bool delivered = status.isValid() && code < 500 && code != 429;
        if (delivered) {
            while (!m_queue.empty() && m_queue.front().id <= lastId)
                m_queue.pop_front();
            const bool wasFailing = m_failures > 0;
            m_failures = 0;
            if (wasFailing)
                save();
            if (!m_queue.empty())
                scheduleFlush(0);
        } else {
            ++m_failures;
            save();
            scheduleFlush(std::min(longestRetryMs, 1000 << std::min(m_failures, 6)));
        }
        Q_EMIT sendFinished(delivered);
    });
}

void AnalyticsPlugin::registerWith(PluginRegistrar registrar, std::shared_ptr<AnalyticsSender> sender)
{
    registrar.setMethodHandler(
        channels::analytics, [sender](const QString &method, const QVariantMap &args, ReplyCallback reply) {
            if (method == QLatin1String("logEvent")) {
                const QString error =
                    sender->logEvent(args.value(u"name"_s).toString(), args.value(u"parameters"_s).toMap());
                reply(error.isEmpty() ? ChannelReply::success() : ChannelReply::failure(error));
            } else if (method == QLatin1String("setAnalyticsCollectionEnabled")) {
                sender->setCollectionEnabled(args.value(u"enabled"_s).toBool());
                reply(ChannelReply::success());
            } else {
                reply(ChannelReply::failure(u"Unknown analytics method %1"_s.arg(method)));
            }
        });
}

void AnalyticsCorePlugin::registerWith(PluginRegistrar registrar, std::shared_ptr<AnalyticsSender> sender)
{
    registrar.setMethodHandler(channels::analyticsCore,
                               [sender](const QString &method, const QVariantMap &args, ReplyCallback reply) {
                                   if (method != QLatin1String("initializeCore")) {
                                       reply(ChannelReply::failure(u"Unknown analytics core method %1"_s.arg(method)));
                                       return;
                                   }
                                   const QString error = sender->configure(args);
                                   reply(error.isEmpty() ? ChannelReply::success() : ChannelReply::failure(error));
                               });
}

} // namespace tallyra::host
