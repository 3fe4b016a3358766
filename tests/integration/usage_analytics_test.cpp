// Analytics events from the app's call to the local stack's collector table, including while the
// collector is away for a while.
#include "fake_http_server.h"
#include "plugins/analytics_plugin.h"
#include "stack_support.h"
#include "state/analytics.h"
#include "state/usage_logging.h"

using namespace tallyra;
using namespace tallyra::test::stack;
using tallyra::test::await;
using tallyra::test::FakeHttpServer;
using tallyra::test::FakeRequest;
using tallyra::test::FakeResponse;
using tallyra::test::waitFor;

namespace {

class UsageAnalytics : public ::testing::Test {
protected:
    void SetUp() override
    {
        sender = tallyra::test::registerAnalyticsPlugins(plugins);
        // Rows of this run are told apart by the application id.
        appId = QStringLiteral("1:%1:macos:test%2")
                    .arg(QCoreApplication::applicationPid())
                    .arg(QDateTime::currentMSecsSinceEpoch());
    }

    void configure(const QString &collectorUrl)
    {
        QVariantMap options = analytics::projectOptions();
        options.insert(QStringLiteral("collectorUrl"), collectorUrl);
        options.insert(QStringLiteral("appId"), appId);
        const ChannelReply reply =
            await(plugins.call(channels::analyticsCore, QStringLiteral("initializeCore"), options));
        ASSERT_TRUE(reply.ok) << reply.error.toStdString();
    }

    QString collected()
    {
        return sql(
            QStringLiteral(
                "select string_agg(name || ':' || (params ->> 'feature'), ',' order by id) from analytics.events "
                "where firebase_app_id = '%1'")
                .arg(appId));
    }

    PluginRegistry plugins;
    std::shared_ptr<host::AnalyticsSender> sender;
    QString appId;
};

} // namespace

TEST_F(UsageAnalytics, ATappedEventReachesTheCollectorTable)
{
    configure(env("TALLYRA_URL") + QStringLiteral("/mp/collect"));
    analytics::setCollectionEnabled(plugins, true);
    usage::logAnalyticsEvent(plugins, usage::event::advFeatures, usage::event::featureParameter,
                             QStringLiteral("Student Ranking"));
    usage::logAnalyticsEvent(plugins, usage::event::qaFeatures, usage::event::featureParameter,
                             QStringLiteral("SGPA Calculator"));
    ASSERT_TRUE(waitFor([&] { return !collected().isEmpty(); }, std::chrono::seconds(15)));
    EXPECT_EQ(collected(), QStringLiteral("adv_features:Student Ranking,qa_features:SGPA Calculator"));
    const QString instance =
        sql(QStringLiteral("select distinct app_instance_id from analytics.events where firebase_app_id = '%1'")
                .arg(appId));
    EXPECT_EQ(instance.size(), 32);
}

TEST_F(UsageAnalytics, WithTheCollectorDownTheEventArrivesAfterItComesBack)
{
    // The collector is reached through a relay on a fixed address, which is down at first.
    const QUrl relayUrl(FakeHttpServer::refusingUrl());
    configure(relayUrl.toString() + QStringLiteral("/mp/collect"));
    int failures = 0;
    QObject::connect(sender.get(), &host::AnalyticsSender::sendFinished, sender.get(),
                     [&](bool delivered) { failures += delivered ? 0 : 1; });
    usage::logAnalyticsEvent(plugins, usage::event::menuButtons, usage::event::featureParameter,
                             QStringLiteral("Who build it"));
    ASSERT_TRUE(waitFor([&] { return failures > 0; }, std::chrono::seconds(10)));
    EXPECT_TRUE(collected().isEmpty());
    EXPECT_EQ(sender->pendingCount(), 1);

    const QString collector = env("TALLYRA_URL");
    FakeHttpServer relay(
        [&](const FakeRequest &request) {
            const HttpAnswer answer = http(request.method, collector + QString::fromUtf8(request.target), request.body,
                                           {{"Content-Type", "application/json"}});
            return FakeResponse::json(answer.status, answer.body);
        },
        quint16(relayUrl.port()));
    ASSERT_TRUE(relay.isListening());
    ASSERT_TRUE(waitFor([&] { return !collected().isEmpty(); }, std::chrono::seconds(20)));
    EXPECT_EQ(collected(), QStringLiteral("menu_buttons:Who build it"));
    // The row exists before the relay answers; the sender lets the event go once it has the answer.
    EXPECT_TRUE(waitFor([this] { return sender->pendingCount() == 0; }));
}
