#include "core/json_value.h"
#include "core/plugin_registry.h"
#include "main/app_services.h"
#include "main/navigator.h"
#include "pages/intro/features_table_data.h"
#include "pages/intro/page11_state.h"
#include "pages/intro_to_tallyra/intro_to_tallyra_state.h"
#include "pages/intro_to_tallyra/on_boarding_screen_state.h"
#include "test_backend.h"
#include "test_support.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace tallyra;
using tallyra::test::waitFor;

namespace {

QString batches(const char *json)
{
    return Page11State::batchesTextFor(JsonValue::parse(std::string_view(json)));
}

} // namespace

TEST(IntroBatches, YearsAreListedInTheOrderReceivedUntilOneIsNotAWholeNumber)
{
    const struct {
        const char *label;
        const char *reply;
        QString text;
    } cases[] = {
        {"received order kept", R"(["2022","2021"])", QStringLiteral("\n• 2022-2026\n• 2021-2025")},
        {"one year", R"(["2021"])", QStringLiteral("\n• 2021-2025")},
        {"empty list", "[]", QString()},
        {"non-numeric year ends the list", R"(["2020","20x1","2022"])", QStringLiteral("\n• 2020-2024")},
        {"non-numeric first year", R"(["batch","2022"])", QString()},
        {"empty text ends the list", R"(["2021",""])", QStringLiteral("\n• 2021-2025")},
        {"a year as a JSON number is not text", R"(["2021",2022,"2023"])", QStringLiteral("\n• 2021-2025")},
        {"null ends the list", R"(["2021",null])", QStringLiteral("\n• 2021-2025")},
        {"decimal text is not whole", R"(["2021.5"])", QString()},
        {"spaces are not part of a number", R"([" 2021"])", QString()},
        {"the year is shown as received", R"(["+2021","02022"])", QStringLiteral("\n• +2021-2025\n• 02022-2026")},
        {"too large to add four", R"(["9223372036854775807"])", QString()},
        {"not a list: object", R"({"2021":1})", QString()},
        {"not a list: text", R"("2021")", QString()},
        {"not a list: null", "null", QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(batches(c.reply), c.text) << c.label;
}

TEST(IntroFeaturesTable, FiveRowsWithTheMarksForStudentsAndOthers)
{
    FeaturesTableData data;
    ASSERT_EQ(data.rowCount(), 5);
    const QString yes = QStringLiteral("assets/icons/verified.svg");
    const QString no = QStringLiteral("assets/icons/no.svg");
    const QList<QStringList> expected = {
        {"Search Results", yes, yes},      {"Advance Analytics", yes, yes},     {"GPA Calculators", yes, no},
        {"Semesterwise Results", yes, no}, {"Personalised Dashboard", yes, no},
    };
    const QHash<int, QByteArray> roles = data.roleNames();
    EXPECT_EQ(roles.value(FeaturesTableData::FeatureRole), "feature");
    EXPECT_EQ(roles.value(FeaturesTableData::StudentRole), "student");
    EXPECT_EQ(roles.value(FeaturesTableData::NonStudentRole), "nonStudent");
    for (int row = 0; row < 5; ++row) {
        const QModelIndex index = data.index(row);
        EXPECT_EQ(data.data(index, FeaturesTableData::FeatureRole).toString(), expected[row][0]);
        EXPECT_EQ(data.data(index, FeaturesTableData::StudentRole).toString(), expected[row][1]);
        EXPECT_EQ(data.data(index, FeaturesTableData::NonStudentRole).toString(), expected[row][2]);
    }
}

TEST(IntroPager, TheControlsJumpToTheEndsMoveOnAndTheLastPageFlagFollowsEveryChange)
{
    OnBoardingScreenState pager;
    QSignalSpy jumps(&pager, &IntroPagerState::jumpToPageRequested);
    QSignalSpy moves(&pager, &IntroPagerState::animateToPageRequested);

    EXPECT_EQ(pager.pageCount(), 8);
    EXPECT_EQ(pager.currentPage(), 0);
    EXPECT_FALSE(pager.isLastPage());

    pager.skipOrBack(); // "Skip"
    ASSERT_EQ(jumps.size(), 1);
    EXPECT_EQ(jumps.takeFirst().at(0).toInt(), 7);
    pager.nextOrDone(); // "Next" from the first page
    ASSERT_EQ(moves.size(), 1);
    EXPECT_EQ(moves.takeFirst().at(0).toInt(), 1);

    // The flag changes only when the view reports a page change.
    EXPECT_FALSE(pager.isLastPage());
    pager.onPageChanged(7);
    EXPECT_TRUE(pager.isLastPage());
    pager.skipOrBack(); // now "Back"
    EXPECT_EQ(jumps.takeFirst().at(0).toInt(), 0);
    pager.onPageChanged(6);
    EXPECT_FALSE(pager.isLastPage());
    EXPECT_EQ(pager.currentPage(), 6);
}

TEST(IntroPager, DoneReplacesTheOnboardingPagerWithRoleSelection)
{
    AppServices services(std::make_shared<test::TestBackend>(), std::make_shared<PluginRegistry>());
    services.navigator().replaceAll(destination::onBoardingScreen());
    OnBoardingScreenState pager;
    pager.setServices(&services);
    QSignalSpy moves(&pager, &IntroPagerState::animateToPageRequested);
    pager.onPageChanged(7);
    pager.nextOrDone();
    EXPECT_TRUE(moves.isEmpty());
    EXPECT_EQ(services.navigator().pages(), QStringList{QStringLiteral("UserRole")});
}

TEST(IntroPager, TheIntroductionPagerTurnsByItselfWrapsAroundAndStopsWhenClosed)
{
    AppServices services(std::make_shared<test::TestBackend>(), std::make_shared<PluginRegistry>());
    services.navigator().replaceAll(destination::otherMainScreen());
    services.navigator().push(destination::introToTallyra());
    IntroToTallyraState pager;
    pager.setServices(&services);
    EXPECT_EQ(pager.autoAdvanceInterval(), 10'000);
    EXPECT_FALSE(pager.autoAdvancing());

    // The view follows each request at once here.
    QObject::connect(&pager, &IntroPagerState::animateToPageRequested, &pager, &IntroPagerState::onPageChanged);
    QObject::connect(&pager, &IntroPagerState::jumpToPageRequested, &pager, &IntroPagerState::onPageChanged);
    QList<int> shown;
    QObject::connect(&pager, &IntroPagerState::currentPageChanged, [&] { shown.append(pager.currentPage()); });

    pager.setAutoAdvanceInterval(5);
    pager.startAutoAdvance();
    EXPECT_TRUE(pager.autoAdvancing());
    ASSERT_TRUE(waitFor([&] { return shown.size() >= 9; }));
    EXPECT_EQ(shown.mid(0, 9), (QList<int>{1, 2, 3, 4, 5, 6, 7, 0, 1}));

    pager.close();
    EXPECT_FALSE(pager.autoAdvancing());
    EXPECT_EQ(services.navigator().pages(), QStringList{QStringLiteral("OtherMainScreen")});
    const qsizetype turns = shown.size();
    waitFor([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_EQ(shown.size(), turns) << "the pager kept turning after it closed";
}

TEST(IntroPager, DoneClosesTheIntroductionPager)
{
    AppServices services(std::make_shared<test::TestBackend>(), std::make_shared<PluginRegistry>());
    services.navigator().replaceAll(destination::otherMainScreen());
    services.navigator().push(destination::introToTallyra());
    IntroToTallyraState pager;
    pager.setServices(&services);
    pager.startAutoAdvance();
    pager.onPageChanged(7);
    pager.nextOrDone();
    EXPECT_FALSE(pager.autoAdvancing());
    EXPECT_EQ(services.navigator().pages(), QStringList{QStringLiteral("OtherMainScreen")});
}
