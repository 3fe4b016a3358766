#include "core/channels.h"
#include "core/plugin_registry.h"
#include "link_forwarding.h"
#include "test_support.h"

#include <QCoreApplication>
#include <QFileOpenEvent>
#include <gtest/gtest.h>

#include <memory>

using namespace tallyra;

// A link opened while the app runs is handed over by the second start and reaches the app's listeners;
// anything that is not one of the app's own links is dropped.
TEST(AppLinks, LinksHandedOverByASecondStartReachTheApp)
{
    const auto plugins = std::make_shared<PluginRegistry>();
    QStringList received;
    plugins->listen(channels::appLinkEvents, [&](const QVariant &link) { received.append(link.toString()); });
    LinkForwarding running;
    running.listen(plugins);

    const QString link = QStringLiteral("tallyra://reset-password?code=4f1c2a");
    EXPECT_TRUE(LinkForwarding::forwardToRunningInstance(
        {QStringLiteral("tallyra"), QStringLiteral("file:///etc/passwd"), link}));
    EXPECT_TRUE(test::waitFor([&] { return !received.isEmpty(); }));
    EXPECT_EQ(received, QStringList{link});

    // Nothing to hand over: the second start goes on as a normal start.
    EXPECT_FALSE(
        LinkForwarding::forwardToRunningInstance({QStringLiteral("tallyra"), QStringLiteral("https://x.org")}));
}

// On macOS the system hands a link to the running program as a file-open event; other URLs pass on.
TEST(AppLinks, LinksOpenedAsFileOpenEventsReachTheApp)
{
    const auto plugins = std::make_shared<PluginRegistry>();
    QStringList received;
    plugins->listen(channels::appLinkEvents, [&](const QVariant &link) { received.append(link.toString()); });
    LinkForwarding running;
    running.listen(plugins);

    const QString link = QStringLiteral("tallyra://reset-password?code=4f1c2a");
    QFileOpenEvent appLink{QUrl(link)};
    QFileOpenEvent otherFile{QUrl(QStringLiteral("file:///etc/passwd"))};
    QCoreApplication::sendEvent(QCoreApplication::instance(), &otherFile);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &appLink);
    EXPECT_EQ(received, QStringList{link});
}
