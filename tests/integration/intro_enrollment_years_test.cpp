#include "backend/backend_client.h"
#include "main/app_services.h"
#include "pages/intro/page11_state.h"
#include "test_plugins.h"
#include "test_support.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace tallyra;
using tallyra::test::waitFor;

// The "Intended Users" page against the real backend: the years arrive as texts the page can list.
TEST(IntroEnrollmentYears, TheIntendedUsersPageListsTheBackendsBatches)
{
    const QMap<QString, QString> stack = test::stackEnvironment();
    ASSERT_FALSE(stack.value(QStringLiteral("TALLYRA_URL")).isEmpty()) << "no local stack";
    BackendConfig config;
    config.url = stack.value(QStringLiteral("TALLYRA_URL"));
    config.anonKey = stack.value(QStringLiteral("TALLYRA_ANON_KEY"));
    BackendClient client(config, tallyra::test::programPlugins());
    AppServices services(unowned(client), tallyra::test::programPlugins());

    // The page starts as its view completes.
    Page11State page;
    page.setServices(&services);
    page.componentComplete();
    ASSERT_TRUE(waitFor([&] { return !page.enrollmentYears().isEmpty(); }));

    // One batch line per year received, each "start-end" four years apart, in the order received.
    const QStringList lines = page.batchesText().split(QStringLiteral("\n• "), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), page.enrollmentYears().size()) << page.batchesText().toStdString();
    EXPECT_TRUE(page.batchesText().startsWith(QStringLiteral("\n• ")));
    for (int i = 0; i < lines.size(); ++i) {
        const QString year = page.enrollmentYears().at(i).toString();
        EXPECT_EQ(lines[i], year + QLatin1Char('-') + QString::number(year.toInt() + 4));
    }
    EXPECT_TRUE(lines.contains(QStringLiteral("2021-2025"))) << "the demo data's first batch";
}
