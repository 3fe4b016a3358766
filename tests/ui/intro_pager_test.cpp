/*
 * Loads the intro pages' QML in a real window and drives them as a user would, with clicks and
 * swipes, against a local HTTP server. The server and the client are made once for the suite,
 * while open() builds a fresh view and fresh services on each call. Tests look items up by
 * objectName, act on them with mouse events, then wait until the pager or a page reaches the
 * expected state. Replies and the pages beneath must be set before open(), because the QML starts
 * to work as soon as it is loaded. The last test checks little and writes pictures instead.
 */
#include "backend/backend_client.h"
#include "config/theme/app_text_theme.h"
#include "config/theme/app_theme.h"
#include "fake_http_server.h"
#include "main/app_services.h"
#include "main/navigator.h"
#include "pages/intro_to_tallyra/intro_pager_state.h"
#include "test_backend.h"
#include "test_plugins.h"
#include "test_support.h"

#include <QDir>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

using namespace tallyra;
using tallyra::test::FakeHttpServer;
using tallyra::test::FakeResponse;
using tallyra::test::waitFor;

namespace {

// Stands in for the backend: answers fetch_enrollment_years with `yearsReply`.
FakeHttpServer *backend = nullptr;
// Shared by the whole suite: made after the server, whose URL it needs, and handed to the
// TestBackend of each open().
BackendClient *client = nullptr;
// Read by the server's handler at the time of each request, so a test changes the answer by
// assigning here, without a new server.
FakeResponse yearsReply = FakeResponse::json(200, "[]");

// GoogleTest makes a new fixture object for each test, so view, services and beneath start empty,
// while the server, client and yearsReply outlive the test.
class IntroViews : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Fonts come before the first view, so that text is laid out with them from the start.
        theme::installAppFonts();
        backend = new FakeHttpServer([](const test::FakeRequest &request) {
            if (request.path() == QLatin1String("/rest/v1/rpc/fetch_enrollment_years"))
                return yearsReply;
            // Calls to other paths get a definite error reply instead of being left to hang.
            return FakeResponse::json(404, R"({"message":"not here"})");
        });
        BackendConfig config;
        config.url = backend->url();
        config.anonKey = QStringLiteral("anon-key-for-tests");
        client = new BackendClient(config, tallyra::test::programPlugins());
    }

    // Undoes what an earlier test left in the shared server: its chosen reply and its recorded
    // requests, which would upset the request counts.
    void SetUp() override
    {
        yearsReply = FakeResponse::json(200, "[]");
        backend->clearRequests();
    }

    // Opens one view of the account module (a path under qrc:/qt/qml/Tallyra/Account/) in a 360 × 756 window.
    QQuickItem *open(const QString &path, QSize size = {360, 756})
    {
        // Replaces the view of an earlier open() and destroys it with its items, so item pointers
        // found before this call must not be used after it.
        view = std::make_unique<QQuickView>();
        services =
            new AppServices(std::make_shared<test::TestBackend>(false, client), test::programPlugins(), view.get());
        // Services and navigator pages are in place before setSource() below, since bindings and
        // start-up handlers in the QML run during loading.
        services->attachTo(*view->engine());
        // The pages the pager lies on, as the app would have opened them.
        for (const Destination &page : beneath)
            services->navigator().push(page);
        view->engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
        // The root item takes the window's size, so the layout under test is the one for the size
        // passed in, not the page's own default.
        view->setResizeMode(QQuickView::SizeRootObjectToView);
        view->resize(size);
        view->setSource(QUrl(QStringLiteral("qrc:/qt/qml/Tallyra/Account/") + path));
        for (const QQmlError &error : view->errors())
            ADD_FAILURE() << error.toString().toStdString();
        // Errors and a missing exposure are recorded as non-fatal failures: the ASSERT macros
        // return without a value and cannot be used in a function that returns a pointer. The
        // window must be exposed before input and grabs mean anything.
        view->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        return view->rootObject();
    }

    // Items of the visual tree (pages live in a list view's delegates, outside the QObject tree).
    static QQuickItem *find(QQuickItem *from, const QString &name)
    {
        // Depth first, the item itself before its children, and the first match wins. A null start
        // gives null, and so does a name that is not found. Starting from a row instead of the
        // root picks that row's own mark when several rows use the same name.
        if (!from)
            return nullptr;
        if (from->objectName() == name)
            return from;
        for (QQuickItem *child : from->childItems()) {
            if (QQuickItem *found = find(child, name))
                return found;
        }
        return nullptr;
    }
    // Searches afresh on each call, because a list view may create and destroy its delegates as
    // pages turn.
    QQuickItem *item(const QString &name) { return find(view->rootObject(), name); }
    // Goes through the QObject tree by objectName, unlike item(). Null on a page without a pager,
    // so currentPage() may be used only where one is loaded.
    QObject *pagerState() { return view->rootObject()->findChild<QObject *>(QStringLiteral("introPagerState")); }
    int currentPage() { return pagerState()->property("currentPage").toInt(); }

    // The button must exist: neither this nor labelColor() checks for null.
    QString label(const QString &button) { return item(button)->property("text").toString(); }
    QColor labelColor(const QString &button) { return item(button)->property("labelColor").value<QColor>(); }

    void click(QQuickItem *target)
    {
        // A fatal failure here leaves click() only; the calling test goes on to its next line.
        ASSERT_NE(target, nullptr);
        // Scene coordinates are the window's own, which is what mouseClick() expects.
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(view.get(), Qt::LeftButton, {}, centre.toPoint());
    }

    // A finger's swipe across the pages: dx < 0 goes to the next page.
    void swipe(int dx)
    {
        QQuickItem *pages = item(QStringLiteral("introPages"));
        // Starts half the distance to the opposite side, so the path is centred on the pages. With
        // a width of 360 and dx = -250 it runs from x = 305 to x = 55, and with dx = 250 the other
        // way, both inside the item.
        const QPoint start = pages->mapToScene(QPointF(pages->width() / 2 - dx / 2, pages->height() / 2)).toPoint();
        QTest::mousePress(view.get(), Qt::LeftButton, {}, start);
        const int steps = 12;
        // Twelve moves, 10 ms apart, make this a drag and not a jump. Multiplying before dividing
        // lets the last step land exactly on dx: -250 * 12 / 12 is -250, whereas -250 / 12 * 12
        // would be -240.
        for (int i = 1; i <= steps; ++i)
            QTest::mouseMove(view.get(), start + QPoint(dx * i / steps, 0), 10);
        QTest::mouseRelease(view.get(), Qt::LeftButton, {}, start + QPoint(dx, 0), 10);
    }

    // Page shown and at rest (no move in progress).
    bool settledOn(int page)
    {
        QQuickItem *pages = item(QStringLiteral("introPages"));
        // All three conditions count, as the current page can change while the view is still
        // sliding. Adding 1 to both sides is needed for page 0, because qFuzzyCompare() does not
        // work when one value is zero. Gives false if the time runs out.
        return waitFor([&] {
            return currentPage() == page && !pages->property("moving").toBool()
                   && qFuzzyCompare(1 + pages->property("position").toReal(), 1 + page);
        });
    }

    // Each of the two buttons is one item whose text and colour change with the page, so Skip and
    // Back share a name, as do Next and Done. Non-fatal checks report every mismatch at once.
    void expectControls(const char *left, QColor leftColor, const char *right, QColor rightColor)
    {
        EXPECT_EQ(label(QStringLiteral("skipBackButton")), QLatin1String(left));
        EXPECT_EQ(labelColor(QStringLiteral("skipBackButton")), leftColor) << left;
        EXPECT_EQ(label(QStringLiteral("nextDoneButton")), QLatin1String(right));
        EXPECT_EQ(labelColor(QStringLiteral("nextDoneButton")), rightColor) << right;
    }

    Navigator &navigator() { return services->navigator(); }

    // Bottom page first. Read by open(), so it must be filled before that call.
    QList<Destination> beneath;
    std::unique_ptr<QQuickView> view;
    // Belongs to the latest open(); null until then.
    AppServices *services = nullptr;
};

} // namespace

// Pages are numbered 0 to 7. Skip goes from 0 straight to 7, and Back from there returns to 0, not
// to 6.
TEST_F(IntroViews, SkipShowsTheFeaturesTableAndBackReturnsToTheFirstPage)
{
    open(QStringLiteral("pages/intro_to_tallyra/OnBoardingScreen.qml"));
    expectControls("Skip", AppTheme::textWhite(), "Next", AppTheme::textWhite());
    ASSERT_NE(item(QStringLiteral("page0")), nullptr);

    click(item(QStringLiteral("skipBackButton")));
    ASSERT_TRUE(settledOn(7));
    ASSERT_NE(item(QStringLiteral("featuresTable")), nullptr);
    EXPECT_TRUE(pagerState()->property("isLastPage").toBool());
    expectControls("Back", AppTheme::alertRed(), "Done", AppTheme::accentGreen());

    click(item(QStringLiteral("skipBackButton")));
    ASSERT_TRUE(settledOn(0));
    EXPECT_NE(item(QStringLiteral("page0")), nullptr);
    expectControls("Skip", AppTheme::textWhite(), "Next", AppTheme::textWhite());
}

TEST_F(IntroViews, NextTurnsOnePageAndDoneReplacesThePagerWithRoleSelection)
{
    // The pager itself is put on the navigator's stack, so that Done has a page to replace.
    beneath = {destination::onBoardingScreen()};
    open(QStringLiteral("pages/intro_to_tallyra/OnBoardingScreen.qml"));
    pagerState()->setProperty("pageTurnDuration", 60);

    click(item(QStringLiteral("nextDoneButton")));
    ASSERT_TRUE(settledOn(1));
    EXPECT_NE(item(QStringLiteral("page11")), nullptr);
    EXPECT_EQ(navigator().pages(), QStringList{QStringLiteral("OnBoardingScreen")}) << "Next is not Done";

    // Skip is the short way from page 1 to the last page, where the right button has become Done.
    click(item(QStringLiteral("skipBackButton")));
    ASSERT_TRUE(settledOn(7));
    click(item(QStringLiteral("nextDoneButton")));
    // A single entry shows that the pager was replaced; had the new page been pushed on top, both
    // names would be listed.
    EXPECT_EQ(navigator().pages(), QStringList{QStringLiteral("UserRole")});
}

TEST_F(IntroViews, SwipingByHandToTheLastPageSwitchesTheLabels)
{
    open(QStringLiteral("pages/intro_to_tallyra/OnBoardingScreen.qml"));
    swipe(-250);
    ASSERT_TRUE(settledOn(1));
    expectControls("Skip", AppTheme::textWhite(), "Next", AppTheme::textWhite());

    // Five more swipes to the page before the last, then the last one.
    for (int page = 2; page <= 6; ++page) {
        swipe(-250);
        ASSERT_TRUE(settledOn(page));
    }
    // Page 6 still has the ordinary labels, so the switch belongs to page 7 alone, and the swipe
    // back below must undo it.
    expectControls("Skip", AppTheme::textWhite(), "Next", AppTheme::textWhite());
    swipe(-250);
    ASSERT_TRUE(settledOn(7));
    expectControls("Back", AppTheme::alertRed(), "Done", AppTheme::accentGreen());

    swipe(250);
    ASSERT_TRUE(settledOn(6));
    expectControls("Skip", AppTheme::textWhite(), "Next", AppTheme::textWhite());
}

// A page is made beside the current one before it slides in: its typed text and its animation must
// not start then, but when the page becomes the current one, and again from the start each time it
// becomes current anew.
TEST_F(IntroViews, EachPagesAnimationsStartWhenItsPageBecomesCurrent)
{
    open(QStringLiteral("pages/intro_to_tallyra/OnBoardingScreen.qml"));
    // The typed pointer is needed to connect to the signal by its address further down.
    auto *pager = qobject_cast<IntroPagerState *>(pagerState());
    ASSERT_NE(pager, nullptr);
    pager->setPageTurnDuration(400);
    // Per page: its typed text and its animation (empty: none).
    const QStringList typed = {"page0Typed", "page11Question", "",          "page2Typed",
                               "page3Typed", "page4Typed",     "page5Typed"};
    // Both lists are indexed by page number, which differs from the number in the names: index 1
    // is page11 and index 3 is page2. Page 7 has no entry.
    const QStringList animated = {"", "", "page1Animation", "page2Animation", "", "", ""};
    // What a page showed at the moment it became current: typed characters, frames played.
    QList<std::pair<int, int>> atStart;
    // With no receiver object the lambda runs directly inside the signal's emission, so it sees
    // the counters as they are at that moment, before later timer ticks can advance them.
    auto record = QObject::connect(pager, &IntroPagerState::currentPageChanged, [&] {
        const int page = pager->currentPage();
        // The last page lies beyond the lists and is not recorded.
        if (page >= typed.size())
            return;
        // A page without a text or an animation counts as 0 for that half, so one comparison with
        // (0, 0) serves every page.
        QQuickItem *text = typed[page].isEmpty() ? nullptr : item(typed[page]);
        QQuickItem *animation = animated[page].isEmpty() ? nullptr : item(animated[page]);
        atStart.append(
            {text ? text->property("typedCount").toInt() : 0, animation ? animation->property("frame").toInt() : 0});
    });

    for (int page = 1; page <= 6; ++page) {
        SCOPED_TRACE(page);
        // Time for the next page, made beside this one, to have played had it been started.
        waitFor([] { return false; }, std::chrono::milliseconds(300));
        // Emptied before each turn, so the size check below proves that one click changes the
        // current page exactly once.
        atStart.clear();
        click(item(QStringLiteral("nextDoneButton")));
        ASSERT_TRUE(settledOn(page));
        ASSERT_EQ(atStart.size(), 1);
        EXPECT_EQ(atStart[0], std::make_pair(0, 0)) << "already played before it was shown";
        // And it plays now.
        if (!typed[page].isEmpty())
            EXPECT_TRUE(waitFor([&] { return item(typed[page])->property("typedCount").toInt() > 0; }));
        // Checked apart from the text, since index 2 has only an animation and index 3 has both.
        if (!animated[page].isEmpty())
            EXPECT_TRUE(waitFor([&] { return item(animated[page])->property("frame").toInt() > 0; }));
    }

    // Away and back by hand: the page types its text again from the start.
    ASSERT_TRUE(waitFor([&] { return item(QStringLiteral("page5Typed"))->property("typedCount").toInt() > 5; }));
    // Page 6 has more than five characters typed by now, so a count kept from the first showing
    // could not pass for a fresh start.
    swipe(-250);
    ASSERT_TRUE(settledOn(7));
    atStart.clear();
    swipe(250);
    ASSERT_TRUE(settledOn(6));
    ASSERT_EQ(atStart.size(), 1);
    EXPECT_EQ(atStart[0].first, 0) << "shown again, the text did not start over";
    QObject::disconnect(record);
}

TEST_F(IntroViews, TheIntroductionPagerCyclesThroughAllPagesAndStopsWhenClosed)
{
    // Two pages, so that closing the upper one leaves a name to check.
    beneath = {destination::otherMainScreen(), destination::introToTallyra()};
    open(QStringLiteral("pages/intro_to_tallyra/IntroToTallyra.qml"));
    EXPECT_EQ(item(QStringLiteral("pageTitle"))->property("text").toString(), QStringLiteral("About"));
    QObject *state = pagerState();
    EXPECT_TRUE(state->property("autoAdvancing").toBool());
    // The default is checked before it is shortened below: at 10 seconds a turn, eight turns would
    // take some 80 seconds, while 150 ms fits well within the 20 allowed.
    EXPECT_EQ(state->property("autoAdvanceInterval").toInt(), 10'000);

    auto *pager = qobject_cast<IntroPagerState *>(state);
    ASSERT_NE(pager, nullptr);
    QList<int> shown;
    // Connected before the interval is shortened, so the first turn is not missed.
    auto record =
        QObject::connect(pager, &IntroPagerState::currentPageChanged, [&] { shown.append(pager->currentPage()); });
    state->setProperty("pageTurnDuration", 40);
    state->setProperty("autoAdvanceInterval", 150);
    ASSERT_TRUE(waitFor([&] { return shown.size() >= 8; }, std::chrono::seconds(20)));
    QObject::disconnect(record);
    // More turns may arrive before the wait ends, so only the first eight are compared. The
    // closing 0 shows the wrap from the last page to the first.
    EXPECT_EQ(shown.mid(0, 8), (QList<int>{1, 2, 3, 4, 5, 6, 7, 0}));

    click(item(QStringLiteral("backButton")));
    // The state can still be read after closing, because the view holds the loaded page until the
    // next open(); the navigator's list is what changes.
    EXPECT_FALSE(state->property("autoAdvancing").toBool());
    EXPECT_EQ(navigator().pages(), QStringList{QStringLiteral("OtherMainScreen")});
}

TEST_F(IntroViews, TheIntendedUsersPageListsTheBatchesInTheOrderReceived)
{
    // Each reply is paired with the full text expected of the line. A year becomes a span of four
    // years, so "2022" gives 2022-2026, in the order received and unsorted. Replies that cannot be
    // used leave the heading alone.
    const struct {
        const char *label;
        FakeResponse reply;
        QString line;
    } cases[] = {
        {"received order", FakeResponse::json(200, R"(["2022","2021"])"),
         QStringLiteral("B.E. Batches Included\n• 2022-2026\n• 2021-2025")},
        {"empty list", FakeResponse::json(200, "[]"), QStringLiteral("B.E. Batches Included")},
        {"a year that is not a number ends the list", FakeResponse::json(200, R"(["2020","twenty","2022"])"),
         QStringLiteral("B.E. Batches Included\n• 2020-2024")},
        {"not a list", FakeResponse::json(200, R"({"years":["2021"]})"), QStringLiteral("B.E. Batches Included")},
        {"failed call", FakeResponse::json(500, R"({"message":"boom"})"), QStringLiteral("B.E. Batches Included")},
    };
    // A page of an earlier test may still be asking.
    waitFor([] { return false; }, std::chrono::milliseconds(300));
    for (const auto &c : cases) {
        // Set before open(), as the page asks for the years on its own once loaded.
        yearsReply = c.reply;
        backend->clearRequests();
        open(QStringLiteral("pages/intro/Page11.qml"));
        ASSERT_TRUE(waitFor([&] { return !backend->requests().isEmpty(); })) << c.label;
        EXPECT_EQ(backend->requests().first().method, "POST") << c.label;
        QQuickItem *line = item(QStringLiteral("batchesLine"));
        ASSERT_NE(line, nullptr);
        // The result is ignored on purpose: on a timeout the comparison below fails and prints
        // both texts, which tells more than a bare false.
        waitFor([&] { return line->property("plainText").toString() == c.line; }, std::chrono::milliseconds(2000));
        EXPECT_EQ(line->property("plainText").toString(), c.line) << c.label;
        // Counted after the text has been awaited, which gives a repeated request time to show up.
        EXPECT_EQ(backend->requests().size(), 1) << c.label << ": the page fetches once";
    }
}

TEST_F(IntroViews, TypedTextsAppearCharacterByCharacterAndATapDoesNotCompleteThem)
{
    // The page is loaded on its own, without the pager, and types at once.
    open(QStringLiteral("pages/intro/Page2.qml"));
    QQuickItem *typed = item(QStringLiteral("page2Typed"));
    ASSERT_NE(typed, nullptr);
    const QString full = QStringLiteral("Get access to semester wise results at a glance, all in one place.");
    EXPECT_EQ(typed->property("fullText").toString(), full);
    // The text has 66 characters, so at 40 ms each it takes about 2.6 seconds. The tap after the
    // third character, at about 120 ms, falls well before the end.
    EXPECT_EQ(typed->property("millisecondsPerCharacter").toInt(), 40);
    ASSERT_TRUE(waitFor([&] { return typed->property("typedCount").toInt() >= 3; }));
    EXPECT_LT(typed->property("typedCount").toInt(), full.size());
    click(typed);
    EXPECT_FALSE(typed->property("finished").toBool()) << "a tap completed the text";
    // Characters may go on appearing between these checks, so the text is tested as a prefix and
    // not against a fixed length.
    EXPECT_TRUE(full.startsWith(typed->property("typedText").toString()));
    ASSERT_TRUE(waitFor([&] { return typed->property("finished").toBool(); }));
    EXPECT_EQ(typed->property("typedText").toString(), full);
}

// The "Semester Results" picture plays: its rows slide into the panel (they once stayed away, leaving
// an empty panel).
TEST_F(IntroViews, TheSemesterResultsPictureShowsItsRows)
{
    open(QStringLiteral("pages/intro/Page2.qml"));
    QQuickItem *animation = item(QStringLiteral("page2Animation"));
    ASSERT_NE(animation, nullptr);
    // The rows rest in the panel from about frame 55 to 95.
    ASSERT_TRUE(waitFor(
        [&] {
            // A range and not one exact frame, since polling can miss single frames. It stays five
            // frames inside the resting time at both ends.
            const int frame = animation->property("frame").toInt();
            return frame >= 60 && frame <= 90;
        },
        std::chrono::seconds(10)));
    QQuickItem *box = animation->parentItem();
    // The whole picture fits its panel, and the panel the window: no row is cut at an edge.
    EXPECT_LE(animation->width(), box->width() + 0.5);
    EXPECT_LE(animation->height(), box->height() + 0.5);
    EXPECT_TRUE(
        QRectF(QPointF(0, 0), view->size()).contains(box->mapRectToScene(QRectF(0, 0, box->width(), box->height()))));
    // The panel in whole window pixels, clipped to the window so that the copy below does not
    // reach outside the grabbed image.
    const QRect shown = box->mapRectToScene(QRectF(0, 0, box->width(), box->height()))
                            .toAlignedRect()
                            .intersected(QRect(QPoint(0, 0), view->size()));
    // Declared outside the wait, so the failure message can tell the count of the last attempt.
    int rowPixels = 0;
    ASSERT_TRUE(waitFor([&] {
        // Each attempt grabs a new picture and counts from zero; otherwise a few pixels per
        // attempt would add up to the threshold.
        const QImage image = view->grabWindow().copy(shown);
        rowPixels = 0;
        // Only pixels of exactly the title colour count, so blended edges of the letters are left
        // out.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                rowPixels += image.pixelColor(x, y) == AppTheme::textWhite();
        return rowPixels > 500;
    })) << "only "
        << rowPixels << " pixels of the rows' titles";
}

TEST_F(IntroViews, TheFeaturesTableShowsEachFeatureWithItsMarks)
{
    open(QStringLiteral("pages/intro/FeaturesTable.qml"), {360, 676});
    EXPECT_EQ(item(QStringLiteral("featuresTableHeader"))->property("text").toString(),
              QStringLiteral("User Login Types"));
    const struct {
        const char *column, *label, *hover;
    } columns[] = {
        {"featuresColumn", "Features", "Tallyra App Features"},
        {"studentColumn", "Student", "User Type : Student"},
        {"otherColumn", "Other", "User Type : Non Student"},
    };
    for (const auto &c : columns) {
        QQuickItem *column = item(QLatin1String(c.column));
        ASSERT_NE(column, nullptr) << c.column;
        EXPECT_EQ(column->property("text").toString(), QLatin1String(c.label));
        EXPECT_EQ(column->property("hoverText").toString(), QLatin1String(c.hover));
    }
    // Marks of the non-student column from top to bottom; the student column has the verified mark
    // in all five rows.
    const QStringList marks = {"verified", "verified", "no", "no", "no"};
    for (int row = 0; row < 5; ++row) {
        QQuickItem *line = item(QStringLiteral("featureRow%1").arg(row));
        ASSERT_NE(line, nullptr) << row;
        // Searched from the row, because the mark names repeat in each one.
        EXPECT_EQ(find(line, QStringLiteral("studentMark"))->property("markPath").toString(),
                  QStringLiteral("assets/icons/verified.svg"));
        EXPECT_EQ(find(line, QStringLiteral("nonStudentMark"))->property("markPath").toString(),
                  QStringLiteral("assets/icons/%1.svg").arg(marks[row]));
        // Status 1 is Ready for a QML Image: the right path alone would not show that the picture
        // was loaded.
        EXPECT_EQ(find(line, QStringLiteral("studentMark"))->property("status").toInt(), 1) << "mark not drawn";
    }
}

// Not a check: grabs every page for the docs when TALLYRA_SCREENSHOT_DIR is set (run under xvfb-run).
TEST_F(IntroViews, Screenshots)
{
    const QString dir = qEnvironmentVariable("TALLYRA_SCREENSHOT_DIR");
    // An unset variable and an empty one both skip the test.
    if (dir.isEmpty())
        GTEST_SKIP() << "set TALLYRA_SCREENSHOT_DIR to take the screenshots";
    QDir().mkpath(dir);
    // Replaces the empty list from SetUp(), so the batches appear in the pictures.
    yearsReply = FakeResponse::json(200, R"(["2021","2022","2023","2024","2025"])");

    const auto settle = [&](QQuickItem *root) {
        // Every typed text finished, and a moment for the animations.
        waitFor(
            [&] {
                // A std::function, because the lambda calls itself and needs a named type for
                // that.
                std::function<bool(QQuickItem *)> typing = [&](QQuickItem *at) {
                    // The isValid() test passes over items that have no such property, whose
                    // missing value would otherwise read as unfinished.
                    if (at->isVisible() && at->property("finished").isValid() && !at->property("finished").toBool())
                        return true;
                    for (QQuickItem *child : at->childItems())
                        if (typing(child))
                            return true;
                    return false;
                };
                return !typing(root);
            },
            std::chrono::seconds(20));
        waitFor([] { return false; }, std::chrono::milliseconds(1500));
    };
    const auto save = [&](const QString &name) {
        EXPECT_TRUE(view->grabWindow().save(dir + QStringLiteral("/onboarding_") + name + QStringLiteral(".png")));
    };

    // The position is the pager's page number, and the name goes into the file: index 1 is saved
    // as onboarding_2_page11.png.
    const QStringList pages = {"page0", "page11", "page1", "page2", "page3", "page4", "page5", "features_table"};
    for (int page = 0; page < pages.size(); ++page) {
        open(QStringLiteral("pages/intro_to_tallyra/OnBoardingScreen.qml"));
        // Goes to the page directly instead of turning through those before it; settledOn() then
        // shows whether the request was carried out.
        QMetaObject::invokeMethod(pagerState(), "jumpToPageRequested", Q_ARG(int, page));
        ASSERT_TRUE(settledOn(page));
        settle(view->rootObject());
        if (pages[page] == QLatin1String("page1")) // the chart animation plays once: show its end
            waitFor([] { return false; }, std::chrono::milliseconds(3000));
        save(QStringLiteral("%1_%2").arg(page + 1).arg(pages[page]));
        if (pages[page] == QLatin1String("page11")) {
            QQuickItem *list = item(QStringLiteral("page11List"));
            // Scrolls to the end of a list that is taller than its view: with a content height of
            // 900 and a height of 600, contentY becomes 300 and the last 600 pixels show.
            list->setProperty("contentY", list->property("contentHeight").toReal() - list->height());
            waitFor([] { return false; }, std::chrono::milliseconds(300));
            save(QStringLiteral("2_page11_timeline_end"));
        }
    }
    // These two screens are taken as they open, with no page to choose first.
    open(QStringLiteral("pages/intro_to_tallyra/IntroToTallyra.qml"));
    settle(view->rootObject());
    save(QStringLiteral("intro_to_tallyra"));
    open(QStringLiteral("pages/get_started_page/GetStartedPage.qml"));
    settle(view->rootObject());
    save(QStringLiteral("get_started_page"));
}
