// Usage counters in their two forms, and the analytics events the app hands to the host's sender.
#include "backend/backend_client.h"
#include "core/channels.h"
#include "core/plugin_registry.h"
#include "fake_http_server.h"
#include "plugins/analytics_plugin.h"
#include "state/analytics.h"
#include "state/usage_logging.h"
#include "test_plugins.h"
#include "test_support.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace tallyra;
using tallyra::test::await;
using tallyra::test::FakeHttpServer;
using tallyra::test::FakeRequest;
using tallyra::test::FakeResponse;
using tallyra::test::waitFor;

namespace {

const QString uid = QStringLiteral("0b7f3c1e-1111-4222-8333-444455556666");
const QString demoHtno = QStringLiteral("160121733001");

BackendConfig configFor(const QString &url)
{
    BackendConfig config;
    config.url = url;
    config.anonKey = QStringLiteral("anon-key");
    config.timeouts.idle = std::chrono::milliseconds(500);
    return config;
}

QJsonObject bodyOf(const FakeRequest &request)
{
    return QJsonDocument::fromJson(request.body).object();
}

} // namespace

TEST(UsageCounters, StudentsSendTheirNumberOthersNeverDo)
{
    FakeHttpServer server([](const auto &) { return FakeResponse::json(200, R"({"feature":"login","count":1})"); });
    BackendClient backend(configFor(server.url()), tallyra::test::programPlugins());
    await(backend.incrementFeatureUsage(QStringLiteral("160121733004"), uid, true, usage::feature::login));
    await(backend.incrementFeatureUsage(demoHtno, uid, false, usage::feature::appLaunch));
    ASSERT_EQ(server.requests().size(), 2);
    EXPECT_EQ(server.requests()[0].path(), "/rest/v1/rpc/increment_feature_usage");
    EXPECT_EQ(bodyOf(server.requests()[0]),
              QJsonDocument::fromJson(
                  R"({"htno":"160121733004","uid":"0b7f3c1e-1111-4222-8333-444455556666","feature_column":"login"})")
                  .object());
    EXPECT_EQ(server.requests()[1].path(), "/rest/v1/rpc/increment_feature_usage_non_student");
    EXPECT_EQ(bodyOf(server.requests()[1]).keys(), (QStringList{"feature_column", "uid"}));
    EXPECT_FALSE(server.requests()[1].body.contains(demoHtno.toUtf8())) << "the demo number never leaves the machine";
}

TEST(UsageCounters, FailuresReachTheAwaitingCallerButNeverTheFireAndForgetOne)
{
    FakeHttpServer server([](const auto &) {
        return FakeResponse::json(403, R"({"code":"42501","message":"The uid does not belong to the signed-in user"})");
    });
    BackendClient client(configFor(server.url()), tallyra::test::programPlugins());
    EXPECT_THROW(await(client.incrementFeatureUsage(demoHtno, uid, false, usage::feature::about)), BackendError);

    // A server that never answers: the call is started, the caller goes on at once, and the failure (a
    // timeout) is dropped.
    FakeHttpServer silent([](const auto &) { return FakeResponse::never(); });
    BackendClient silentClient(configFor(silent.url()), tallyra::test::programPlugins());
    usage::logFeatureUsage(unowned(silentClient), demoHtno, uid, true, usage::feature::share);
    ASSERT_TRUE(waitFor([&] { return !silent.requests().isEmpty(); }));
    waitFor([] { return false; }, std::chrono::milliseconds(800)); // past the timeout
    EXPECT_EQ(silent.requests().size(), 1) << "no retry";
}

class AnalyticsSending : public ::testing::Test {
protected:
    void SetUp() override { sender = tallyra::test::registerAnalyticsPlugins(plugins); }

    void configure(const QString &collector)
    {
        QVariantMap options = analytics::projectOptions();
        options.insert(QStringLiteral("collectorUrl"), collector + QStringLiteral("/mp/collect"));
        options.insert(QStringLiteral("appId"), QStringLiteral("1:000000000000:macos:tallyra"));
        options.insert(QStringLiteral("apiSecret"), QStringLiteral("local-secret"));
        const ChannelReply reply =
            await(plugins.call(channels::analyticsCore, QStringLiteral("initializeCore"), options));
        ASSERT_TRUE(reply.ok) << reply.error.toStdString();
    }

    int eventsIn(const FakeHttpServer &server) const
    {
        int count = 0;
        for (const auto &request : server.requests())
            count += bodyOf(request).value("events").toArray().size();
        return count;
    }

    PluginRegistry plugins;
    std::shared_ptr<host::AnalyticsSender> sender;
};

TEST_F(AnalyticsSending, EventsGoOutInBatchesWithTheMeasurementProtocolsFields)
{
    FakeHttpServer collector([](const auto &) { return FakeResponse::json(204, {}); });
    configure(collector.url());
    for (int i = 0; i < 30; ++i)
        usage::logAnalyticsEvent(plugins, usage::event::advFeatures, usage::event::featureParameter,
                                 QStringLiteral("Student Ranking"));
    usage::logAnalyticsEvent(plugins, usage::event::screenTapped, usage::event::screenNameParameter,
                             QString(150, u'x'));
    ASSERT_TRUE(waitFor([&] { return eventsIn(collector) == 31; }));
    EXPECT_LE(collector.requests().size(), 3) << "batched, 25 at most per request";
    const FakeRequest &first = collector.requests().first();
    EXPECT_EQ(first.path(), "/mp/collect");
    EXPECT_EQ(first.query().queryItemValue("firebase_app_id"), "1:000000000000:macos:tallyra");
    EXPECT_EQ(first.query().queryItemValue("api_secret"), "local-secret");
    const QJsonObject body = bodyOf(first);
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{32}$").match(body.value("app_instance_id").toString()).hasMatch());
    EXPECT_EQ(body.value("events").toArray().size(), 25);
    const QJsonObject event = body.value("events").toArray().first().toObject();
    EXPECT_EQ(event.value("name").toString(), "adv_features");
    EXPECT_EQ(event.value("params").toObject(), QJsonObject({{"feature", "Student Ranking"}}));
    EXPECT_GT(event.value("timestamp_micros").toDouble(), 1.6e15);
    const QJsonObject last = bodyOf(collector.requests().last()).value("events").toArray().last().toObject();
    EXPECT_EQ(last.value("params").toObject().value("screen_name").toString().size(), 100)
        << "values are cut to the protocol's limit";
    // The queue empties once the collector's answer is back with us.
    EXPECT_TRUE(waitFor([this] { return sender->pendingCount() == 0; }));
}

TEST_F(AnalyticsSending, NothingIsRecordedOrSentWhileCollectionIsOff)
{
    FakeHttpServer collector([](const auto &) { return FakeResponse::json(204, {}); });
    configure(collector.url());
    analytics::setCollectionEnabled(plugins, false);
    usage::logAnalyticsEvent(plugins, usage::event::menuButtons, usage::event::featureParameter,
                             QStringLiteral("About"));
    waitFor([] { return false; }, std::chrono::milliseconds(host::AnalyticsSender::gatherMs + 500));
    EXPECT_TRUE(collector.requests().isEmpty());
    analytics::setCollectionEnabled(plugins, true);
    usage::logAnalyticsEvent(plugins, usage::event::menuButtons, usage::event::featureParameter,
                             QStringLiteral("Share"));
    ASSERT_TRUE(waitFor([&] { return eventsIn(collector) == 1; }));
    waitFor([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_EQ(eventsIn(collector), 1) << "the event logged while off was never kept";
    EXPECT_EQ(bodyOf(collector.requests().first())
                  .value("events")
                  .toArray()
                  .first()
                  .toObject()
                  .value("params")
                  .toObject()
                  .value("feature"),
              "Share");
}

TEST_F(AnalyticsSending, WhileTheCollectorIsAwayEventsWaitInABoundedQueueThenArrive)
{
    const QString url = FakeHttpServer::refusingUrl();
    configure(url);
    bool failed = false;
    QObject::connect(sender.get(), &host::AnalyticsSender::sendFinished, sender.get(),
                     [&](bool delivered) { failed = failed || !delivered; });
    usage::logAnalyticsEvent(plugins, usage::event::qaFeatures, usage::event::featureParameter,
                             QStringLiteral("CGPA Calculator"));
    ASSERT_TRUE(waitFor([&] { return failed; }));
    EXPECT_EQ(sender->pendingCount(), 1);

    // The collector comes back on the same address: the event arrives without anything else happening.
    FakeHttpServer collector([](const auto &) { return FakeResponse::json(204, {}); }, QUrl(url).port());
    ASSERT_TRUE(collector.isListening());
    ASSERT_TRUE(waitFor([&] { return eventsIn(collector) == 1; }, std::chrono::seconds(15)));
    // The collector has the event before its answer is back with us; only the answer empties the queue.
    EXPECT_TRUE(waitFor([this] { return sender->pendingCount() == 0; }));
}

TEST_F(AnalyticsSending, TheQueueIsBoundedAndRefusedNamesAreReported)
{
    configure(FakeHttpServer::refusingUrl());
    for (int i = 0; i < host::AnalyticsSender::maxQueued + 40; ++i)
        sender->logEvent(QStringLiteral("adv_features"), {{"feature", QString::number(i)}});
    EXPECT_EQ(sender->pendingCount(), host::AnalyticsSender::maxQueued) << "the oldest give way";
    for (const char *bad :
         {"", "1st_event", "firebase_x", "has space", "a_name_that_is_far_too_long_for_the_protocol_x"}) {
        const ChannelReply reply =
            await(plugins.call(channels::analytics, QStringLiteral("logEvent"),
                               {{"name", QString::fromLatin1(bad)}, {"parameters", QVariantMap()}}));
        EXPECT_FALSE(reply.ok) << bad;
    }
    const ChannelReply refused =
        await(plugins.call(channels::analyticsCore, QStringLiteral("initializeCore"), {{"collectorUrl", "not a url"}}));
    EXPECT_FALSE(refused.ok);
}
