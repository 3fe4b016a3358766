// The role page, both enrolment pages and the unrecognised-number page, driven through the real window
// against a stand-in backend that answers the three enrolment procedures as each test needs.
#include "app_driver.h"
#include "backend/backend_client.h"
#include "config/theme/app_theme.h"
#include "fake_http_server.h"
#include "quick_support.h"
#include "state/preference_keys.h"
#include "state/preferences_store.h"

#include "build_settings.h"

#include <QColor>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace tallyra;
using namespace tallyra::test;
using namespace Qt::Literals::StringLiterals;

namespace {

// Keys deliberately out of alphabetical order: every list must follow the tree.
const QByteArray fixtureTree = R"({
  "2023": {"Vasavi Engineering College": {"IT": "160123737", "CSE": "160123733"},
           "Chaitanya Institute": {"ECE": "166423735"}},
  "2021": {"Chaitanya Institute": {"MECH": "166421736", "CSE": "166421733"},
           "Vasavi Engineering College": {"CSE": "160121733", "EEE": "160121734"}},
  "2022": {"Vasavi Engineering College": {"CSE": "160122733"}}
})";

// As many colleges and departments as the demo data has, with names too long for the field.
QByteArray longListsTree()
{
    QStringList colleges;
    for (int i = 1; i <= 9; ++i) {
        QStringList departments;
        const int count = i == 9 ? 7 : 3;
        for (int d = 1; d <= count; ++d)
            departments << u"\"Department %1\": \"16%2217%3\""_s.arg(d)
                               .arg(i, 2, 10, QLatin1Char('0'))
                               .arg(d, 2, 10, QLatin1Char('0'));
        colleges << u"\"College %1 of Engineering and Technology, Karvell University\": {%2}"_s.arg(i).arg(
            departments.join(u", "_s));
    }
    return (u"{\"2021\": {"_s + colleges.join(u", "_s) + u"}}"_s).toUtf8();
}

// One stand-in backend for the whole run, and one client of it.
FakeHttpServer *backend = nullptr;
BackendClient *client = nullptr;

struct Answers {
    FakeResponse tree = FakeResponse::json(200, fixtureTree);
    FakeResponse check = FakeResponse::json(200, R"({"status": false})");
    FakeResponse report = FakeResponse{204, {}};
};

class Enrolment : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        backend = new FakeHttpServer;
        BackendConfig config;
        config.url = backend->url();
        config.anonKey = u"test-anon-key"_s;
        client = new BackendClient(config, tallyra::test::programPlugins());
    }

    void SetUp() override
    {
        answer(Answers{});
        backend->clearRequests();
        app = std::make_unique<AppDriver>(std::make_shared<TestBackend>(false, client));
    }

    void TearDown() override { app.reset(); }

    void answer(Answers answers)
    {
        backend->setHandler([answers](const FakeRequest &request) {
            const QString path = request.path();
            if (path == "/rest/v1/rpc/fetch_ycd")
                return answers.tree;
            if (path == "/rest/v1/rpc/check_htno_exists")
                return answers.check;
            if (path == "/rest/v1/rpc/insert_missing_htno")
                return answers.report;
            return FakeResponse::json(404, R"({"code":"PGRST202","message":"unknown"})");
        });
    }

    // The bodies sent to one procedure, decoded.
    static std::vector<nlohmann::json> sent(const QString &procedure)
    {
        std::vector<nlohmann::json> bodies;
        for (const FakeRequest &request : backend->requests())
            if (request.path() == "/rest/v1/rpc/" + procedure)
                bodies.push_back(nlohmann::json::parse(request.body.toStdString()));
        return bodies;
    }

    QQuickItem *item(const char *name) { return app->find(QString::fromLatin1(name)); }
    bool itemShown(const char *name) { return AppDriver::shown(item(name)); }
    QString text(const char *name) { return item(name) ? item(name)->property("text").toString() : QString(); }

    // The window's page stack, as the Navigator keeps it.
    QStringList pages() const { return app->navigator().pages(); }

    std::unique_ptr<AppDriver> app;
};

} // namespace

TEST_F(Enrolment, RolePageStudentGoesToEnrolmentOtherReplacesItByTheLoginScreenAsNonStudent)
{
    ASSERT_TRUE(app->start(destination::userRole()));
    EXPECT_EQ(text("userRoleTitle"), u"Tallyra"_s);
    EXPECT_EQ(text("loginAsQuestion"), u"Login As?"_s);
    EXPECT_EQ(text("studentChoiceLabel"), u"Student"_s);
    EXPECT_EQ(text("otherChoiceLabel"), u"Other"_s);
    EXPECT_EQ(item("studentChoiceButton")->width(), 150);
    EXPECT_EQ(item("studentChoicePicture")->width(), 100);
    app->screenshot(u"enrolment_user_role"_s);

    app->click(item("studentChoiceButton"));
    ASSERT_TRUE(app->waitForPage(u"UserInfo1"_s));
    EXPECT_EQ(pages(), (QStringList{u"UserRole"_s, u"UserInfo1"_s}));

    app->navigator().pop();
    ASSERT_TRUE(app->waitForPage(u"UserRole"_s));
    app->click(item("otherChoiceButton"));
    QQuickItem *login = app->waitForPage(u"LoginScreen"_s);
    ASSERT_TRUE(login);
    EXPECT_EQ(pages(), QStringList{u"LoginScreen"_s}) << "the role page is replaced";
    EXPECT_EQ(login->property("hallTicketNumber").toString(), QString::fromUtf8(settings::demoHtno));
    EXPECT_EQ(login->property("name").toString(), QString());
    EXPECT_EQ(login->property("showHallTicket").toBool(), false);
    EXPECT_EQ(login->property("isStudent").toBool(), false);
}

TEST_F(Enrolment, ChoosingYearCollegeAndDepartmentLeadsToTheDigitsWithThePrefix)
{
    ASSERT_TRUE(app->start(destination::userInfo1()));
    QQuickItem *year = item("yearDropdown");
    ASSERT_TRUE(waitFor([&] { return AppDriver::shown(year); }));
    EXPECT_FALSE(itemShown("yearPlaceholder"));
    EXPECT_FALSE(itemShown("collegeSection"));
    EXPECT_FALSE(itemShown("departmentSection"));
    EXPECT_FALSE(itemShown("nextButton"));

    // Lists in the tree's order, not sorted.
    app->click(app->find(u"dropdownField"_s, year));
    ASSERT_TRUE(waitFor([&] { return year->property("menuOpen").toBool(); }));
    EXPECT_EQ(app->menuLabels(), (QStringList{u"2023"_s, u"2021"_s, u"2022"_s}));
    app->key(Qt::Key_Escape);
    ASSERT_TRUE(waitFor([&] { return !year->property("menuOpen").toBool(); }));

    app->choose(year, u"2021"_s);
    ASSERT_TRUE(waitFor([&] { return itemShown("collegeSection"); }));
    EXPECT_FALSE(itemShown("departmentSection"));
    QQuickItem *college = item("collegeDropdown");
    app->click(app->find(u"dropdownField"_s, college));
    ASSERT_TRUE(waitFor([&] { return college->property("menuOpen").toBool(); }));
    EXPECT_EQ(app->menuLabels(), (QStringList{u"Chaitanya Institute"_s, u"Vasavi Engineering College"_s}));
    app->key(Qt::Key_Escape);
    ASSERT_TRUE(waitFor([&] { return !college->property("menuOpen").toBool(); }));

    app->choose(college, u"Vasavi Engineering College"_s);
    ASSERT_TRUE(waitFor([&] { return itemShown("departmentSection"); }));
    EXPECT_FALSE(itemShown("nextButton"));
    app->choose(item("departmentDropdown"), u"EEE"_s);
    ASSERT_TRUE(waitFor([&] { return itemShown("nextButton"); }));

    // A new year: the department section and "Next" go, and the college choice is empty again.
    app->choose(year, u"2023"_s);
    ASSERT_TRUE(waitFor([&] { return !itemShown("departmentSection"); }));
    EXPECT_FALSE(itemShown("nextButton"));
    EXPECT_TRUE(itemShown("collegeSection"));
    college = item("collegeDropdown");
    ASSERT_TRUE(college);
    EXPECT_FALSE(college->property("hasSelection").toBool());
    EXPECT_EQ(app->find(u"dropdownField"_s, college)->property("text").toString(), QString());

    app->choose(college, u"Vasavi Engineering College"_s);
    ASSERT_TRUE(waitFor([&] { return itemShown("departmentSection"); }));
    app->choose(item("departmentDropdown"), u"CSE"_s);
    ASSERT_TRUE(waitFor([&] { return itemShown("nextButton"); }));
    app->screenshot(u"enrolment_user_info_1"_s);

    app->click(item("nextButton"));
    QQuickItem *digits = app->waitForPage(u"UserInfo2"_s);
    ASSERT_TRUE(digits);
    EXPECT_EQ(pages(), (QStringList{u"UserInfo1"_s, u"UserInfo2"_s}));
    EXPECT_EQ(digits->property("prefix").toString(), u"160123733"_s);
    EXPECT_EQ(app->find(u"prefixText"_s)->property("text").toString(), u"160123733"_s);

    // The three choices are remembered.
    std::optional<QString> stored[3];
    ASSERT_TRUE(waitFor([&] {
        const PreferencesStore store = await(PreferencesStore::open(app->plugins()));
        stored[0] = store.getString(prefs::year);
        stored[1] = store.getString(prefs::college);
        stored[2] = store.getString(prefs::department);
        return stored[2].has_value();
    }));
    EXPECT_EQ(stored[0], u"2023"_s);
    EXPECT_EQ(stored[1], u"Vasavi Engineering College"_s);
    EXPECT_EQ(stored[2], u"CSE"_s);
}

TEST_F(Enrolment, WithoutAUsableTreeTheYearPlaceholderStays)
{
    const struct {
        const char *label;
        FakeResponse answer;
    } cases[] = {
        {"server error", FakeResponse::json(500, R"({"code":"XX000","message":"boom"})")},
        {"an array", FakeResponse::json(200, R"(["2021", "2022"])")},
        {"null", FakeResponse::json(200, "null")},
        {"not JSON", FakeResponse::json(200, "<html>")},
        {"no answer at all", FakeResponse::never()},
    };
    for (const auto &c : cases) {
        Answers answers;
        answers.tree = c.answer;
        answer(answers);
        backend->clearRequests();
        ASSERT_TRUE(app->start(destination::userInfo1())) << c.label;
        ASSERT_TRUE(waitFor([] { return !sent(u"fetch_ycd"_s).empty(); })) << c.label;
        waitFor([] { return false; }, std::chrono::milliseconds(200));
        EXPECT_TRUE(itemShown("yearPlaceholder")) << c.label;
        EXPECT_FALSE(itemShown("yearDropdown")) << c.label;
        EXPECT_FALSE(itemShown("collegeSection")) << c.label;
        EXPECT_EQ(sent(u"fetch_ycd"_s).size(), 1u) << c.label << ": nothing is retried";
    }
}

TEST_F(Enrolment, DigitBoxesTakeOnlyDigitsAndTheButtonsAppearOnceTheyAreFull)
{
    ASSERT_TRUE(app->start(destination::userRole()));
    ASSERT_TRUE(app->push(destination::userInfo2(u"160121733"_s)));
    EXPECT_EQ(text("maskText"), u"XXX"_s);
    EXPECT_FALSE(itemShown("enrolmentButtons"));

    const QColor red = AppTheme::alertRed(), amber = AppTheme::amber(), green = AppTheme::accentGreen();
    auto border = [&](int box) {
        return item(qPrintable(u"digitBox"_s + QString::number(box)))
            ->property("border")
            .value<QObject *>()
            ->property("color")
            .value<QColor>();
    };
    EXPECT_EQ(border(0), red) << "empty boxes are red";

    app->click(item("lastThreeDigitInput"));
    ASSERT_TRUE(waitFor([&] { return border(0) == amber; })) << "the box waiting for a digit is amber";
    app->type(u"1a2"_s);
    EXPECT_EQ(item("lastThreeDigitInput")->property("text").toString(), u"12"_s) << "letters are refused";
    EXPECT_EQ(border(0), green);
    EXPECT_EQ(border(1), green);
    EXPECT_EQ(border(2), amber);
    EXPECT_EQ(item("digitBox1")->property("color").value<QColor>(), AppTheme::cardSurface());
    EXPECT_FALSE(itemShown("enrolmentButtons")) << "two digits are not a number yet";

    app->type(u"3"_s);
    ASSERT_TRUE(waitFor([&] { return itemShown("enrolmentButtons"); }));
    EXPECT_EQ(text("digitText2"), u"3"_s);
    app->type(u"9"_s);
    EXPECT_EQ(item("lastThreeDigitInput")->property("text").toString(), u"123"_s) << "three boxes take three digits";
    app->screenshot(u"enrolment_user_info_2"_s);

    // Deleting keeps the buttons; " Next " checks the last number that was complete.
    app->key(Qt::Key_Backspace);
    EXPECT_TRUE(itemShown("enrolmentButtons"));
    EXPECT_EQ(border(2), amber);
    app->type(u"4"_s);
    app->key(Qt::Key_Backspace);
    app->key(Qt::Key_Backspace);
    app->click(item("nextButton"));
    ASSERT_TRUE(app->waitForPage(u"InvalidHtnoPage"_s));
    const auto checks = sent(u"check_htno_exists"_s);
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(checks[0], nlohmann::json({{"htno_input", 160121733124}})) << "the number goes as an integer";

    // "Previous" opens a fresh first page on top.
    app->navigator().pop();
    ASSERT_TRUE(app->waitForPage(u"UserInfo2"_s));
    app->click(item("previousButton"));
    ASSERT_TRUE(app->waitForPage(u"UserInfo1"_s));
    EXPECT_EQ(pages(), (QStringList{u"UserRole"_s, u"UserInfo2"_s, u"UserInfo1"_s}));
}

TEST_F(Enrolment, OnlyAConfirmedNumberReachesTheLoginScreenEverythingElseTheInvalidPage)
{
    const struct {
        const char *label;
        FakeResponse answer;
        bool confirmed;
    } cases[] = {
        {"status true", FakeResponse::json(200, R"({"status": true, "Name": "ANUMULA SAI PRIYA"})"), true},
        {"status false", FakeResponse::json(200, R"({"status": false, "Name": null})"), false},
        {"no status", FakeResponse::json(200, R"({"Name": "ANUMULA SAI PRIYA"})"), false},
        {"server error", FakeResponse::json(500, R"({"code":"XX000","message":"boom"})"), false},
        {"not JSON", FakeResponse::json(200, "<html>"), false},
        {"connection dropped", FakeResponse{0, {}, {}, FakeResponse::Mode::CloseAtOnce}, false},
    };
    for (const auto &c : cases) {
        Answers answers;
        answers.check = c.answer;
        answer(answers);
        ASSERT_TRUE(app->start(destination::userRole())) << c.label;
        ASSERT_TRUE(app->push(destination::userInfo2(u"160121733"_s))) << c.label;
        app->click(item("lastThreeDigitInput"));
        app->type(u"001"_s);
        app->click(item("nextButton"));
        if (c.confirmed) {
            QQuickItem *login = app->waitForPage(u"LoginScreen"_s);
            ASSERT_TRUE(login) << c.label;
            EXPECT_EQ(pages(), (QStringList{u"UserRole"_s, u"LoginScreen"_s})) << "the digits page is replaced";
            EXPECT_EQ(login->property("hallTicketNumber").toString(), u"160121733001"_s);
            EXPECT_EQ(login->property("name").toString(), u"ANUMULA SAI PRIYA"_s);
            EXPECT_TRUE(login->property("showHallTicket").toBool());
            EXPECT_TRUE(login->property("isStudent").toBool());
        } else {
            QQuickItem *invalid = app->waitForPage(u"InvalidHtnoPage"_s);
            ASSERT_TRUE(invalid) << c.label;
            EXPECT_EQ(pages(), (QStringList{u"UserRole"_s, u"UserInfo2"_s, u"InvalidHtnoPage"_s})) << c.label;
            EXPECT_EQ(invalid->property("hallTicketNumber").toString(), u"160121733001"_s) << c.label;
        }
    }
}

TEST_F(Enrolment, AnIncompletePrefixIsNeverSentAndCountsAsNotFound)
{
    ASSERT_TRUE(app->start(destination::userRole()));
    ASSERT_TRUE(app->push(destination::userInfo2(u"16012"_s)));
    app->click(item("lastThreeDigitInput"));
    app->type(u"001"_s);
    app->click(item("nextButton"));
    QQuickItem *invalid = app->waitForPage(u"InvalidHtnoPage"_s);
    ASSERT_TRUE(invalid);
    EXPECT_EQ(invalid->property("hallTicketNumber").toString(), u"16012001"_s);
    EXPECT_TRUE(sent(u"check_htno_exists"_s).empty());
}

TEST_F(Enrolment, InvalidPageUpdateReturnsToTheDigitsWhileTheDialogsUpdateOnlyClosesIt)
{
    ASSERT_TRUE(app->start(destination::userRole()));
    ASSERT_TRUE(app->push(destination::userInfo2(u"160121733"_s)));
    ASSERT_TRUE(app->push(destination::invalidHtnoPage(u"160121733999"_s)));
    EXPECT_EQ(text("numberCardText"), u"160121733999"_s);
    EXPECT_EQ(text("invalidLineStart") + text("invalidLineEnd"), u"Hall Ticket Number is invalid"_s);
    EXPECT_EQ(
        text("tryAgainText"),
        u"Are you sure that you have entered the correct \nHall Ticket Number? \nTry again by correcting the last three digit"_s);
    EXPECT_EQ(item("invalidLineEnd")->property("color").value<QColor>(), AppTheme::alertRed());
    app->screenshot(u"invalid_htno_page"_s);

    QObject *dialog = app->popup(u"confirmDialog"_s);
    ASSERT_TRUE(dialog);
    app->click(item("exitButton"));
    ASSERT_TRUE(waitFor([&] { return dialog->property("opened").toBool(); }));
    EXPECT_TRUE(app->findInOverlay(u"confirmMessage"_s)
                    ->property("text")
                    .toString()
                    .contains(u"We couldn’t process your request"_s));
    app->screenshot(u"invalid_confirm_dialog"_s);
    app->click(app->findInOverlay(u"confirmUpdate"_s));
    ASSERT_TRUE(waitFor([&] { return !dialog->property("visible").toBool(); }));
    EXPECT_EQ(pages().last(), u"InvalidHtnoPage"_s) << "the dialog's Update only closes it";

    app->click(item("updateButton"));
    ASSERT_TRUE(app->waitForPage(u"UserInfo2"_s));
    EXPECT_EQ(pages(), (QStringList{u"UserRole"_s, u"UserInfo2"_s})) << "the page's Update returns to the digits";
}

TEST_F(Enrolment, ExitInTheDialogPutsTheOnboardingPagesOnTopOfEnrolment)
{
    ASSERT_TRUE(app->start(destination::userRole()));
    ASSERT_TRUE(app->push(destination::userInfo2(u"160121733"_s)));
    ASSERT_TRUE(app->push(destination::invalidHtnoPage(u"160121733999"_s)));
    QObject *dialog = app->popup(u"confirmDialog"_s);
    app->click(item("exitButton"));
    ASSERT_TRUE(waitFor([&] { return dialog->property("opened").toBool(); }));
    app->click(app->findInOverlay(u"confirmExit"_s));
    ASSERT_TRUE(app->waitForPage(u"OnBoardingScreen"_s));
    EXPECT_EQ(pages(), (QStringList{u"UserRole"_s, u"UserInfo2"_s, u"InvalidHtnoPage"_s, u"OnBoardingScreen"_s}));
}

TEST_F(Enrolment, ReportSendsTheNumberAsTextWithoutWaitingAndAlwaysConfirms)
{
    // The report never answers: the dialog must close and the notice show all the same.
    Answers answers;
    answers.report = FakeResponse::never();
    answer(answers);
    ASSERT_TRUE(app->start(destination::userRole()));
    ASSERT_TRUE(app->push(destination::userInfo2(u"160121733"_s)));
    ASSERT_TRUE(app->push(destination::invalidHtnoPage(u"160121733999"_s)));
    QObject *dialog = app->popup(u"reportDialog"_s);

    // "No" sends nothing.
    app->click(item("reportButton"));
    ASSERT_TRUE(waitFor([&] { return dialog->property("opened").toBool(); }));
    EXPECT_TRUE(app->findInOverlay(u"reportMessage"_s)
                    ->property("text")
                    .toString()
                    .contains(u"you requested in our records"_s));
    app->screenshot(u"invalid_report_dialog"_s);
    app->click(app->findInOverlay(u"reportNo"_s));
    ASSERT_TRUE(waitFor([&] { return !dialog->property("visible").toBool(); }));
    EXPECT_TRUE(sent(u"insert_missing_htno"_s).empty());

    // "Yes", twice: two reports, each confirmed by the warning notice.
    for (int i = 0; i < 2; ++i) {
        app->click(item("reportButton"));
        ASSERT_TRUE(waitFor([&] { return dialog->property("opened").toBool(); }));
        app->click(app->findInOverlay(u"reportYes"_s));
        ASSERT_TRUE(waitFor([&] { return !dialog->property("visible").toBool(); }));
    }
    ASSERT_TRUE(waitFor([] { return sent(u"insert_missing_htno"_s).size() == 2; }));
    EXPECT_EQ(sent(u"insert_missing_htno"_s)[0], nlohmann::json({{"htno_input", "160121733999"}}));
    EXPECT_EQ(pages().last(), u"InvalidHtnoPage"_s) << "the page stays";

    const QVariantMap notice = app->notices().current();
    EXPECT_EQ(notice.value(u"title"_s).toString(), u"Issue Notifyed!"_s);
    EXPECT_EQ(notice.value(u"message"_s).toString(), u"Request received to check if HTNO: [160121733999] exists"_s);
    EXPECT_EQ(notice.value(u"panelColor"_s).value<QColor>(), AppTheme::warningOrange());
    EXPECT_EQ(notice.value(u"durationMs"_s).toInt(), 5000);
    EXPECT_EQ(app->notices().pendingCount(), 1) << "the second notice waits for the first";
}

// Every college and every department of long lists can be chosen, by the wheel and by dragging the
// list, and the open menu never leaves the window (the department field sits low: its menu opens
// upwards).
TEST_F(Enrolment, EveryCollegeAndDepartmentCanBeReachedInsideTheWindow)
{
    Answers answers;
    answers.tree = FakeResponse::json(200, longListsTree());
    answer(answers);
    ASSERT_TRUE(app->start(destination::userInfo1()));
    QQuickItem *year = item("yearDropdown");
    ASSERT_TRUE(waitFor([&] { return AppDriver::shown(year); }));
    app->choose(year, u"2021"_s);
    ASSERT_TRUE(waitFor([&] { return itemShown("collegeSection"); }));

    QWindow *window = app->window.get();
    const QRectF windowRect(QPointF(0, 0), QSizeF(window->size()));
    // Opens the dropdown's menu and returns its list once it is open, after checking where it lies.
    const auto openMenu = [&](QQuickItem *dropdown) -> QQuickItem * {
        app->click(app->find(u"dropdownField"_s, dropdown));
        auto *list = dropdown->findChild<QQuickItem *>(u"dropdownMenuList"_s);
        // Open, and done growing in.
        const bool open = list && waitFor([&] {
                              return dropdown->property("menuOpen").toBool() && AppDriver::shown(list)
                                     && listRow(list, 0) && list->parentItem()->scale() == 1.0
                                     && list->parentItem()->opacity() == 1.0;
                          });
        if (!open)
            return nullptr;
        const QRectF menu = list->mapRectToScene(QRectF(0, 0, list->width(), list->height()));
        EXPECT_TRUE(windowRect.contains(menu)) << "the menu leaves the window";
        EXPECT_LE(menu.height(), windowRect.height() / 2 + 0.5);
        return list;
    };
    // Until its closing animation has run, a menu still takes the next click.
    const auto menuGone = [&](QQuickItem *dropdown) {
        QObject *menu = dropdown->findChild<QObject *>(u"dropdownMenu"_s);
        return waitFor([&] { return !menu->property("visible").toBool(); });
    };
    const auto chosenLabel = [&](QQuickItem *dropdown) {
        return app->find(u"dropdownField"_s, dropdown)->property("text").toString();
    };

    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        QQuickItem *college = item("collegeDropdown");
        QQuickItem *list = openMenu(college);
        ASSERT_TRUE(list);
        ASSERT_TRUE(wheelToRow(window, list, i));
        app->click(listRow(list, i));
        ASSERT_TRUE(waitFor([&] { return !college->property("menuOpen").toBool(); }));
        EXPECT_EQ(chosenLabel(college), u"College %1 of Engineering and Technology, Karvell University"_s.arg(i + 1));
        ASSERT_TRUE(menuGone(college));
    }

    ASSERT_TRUE(waitFor([&] { return itemShown("departmentSection"); }));
    for (int d = 0; d < 7; ++d) {
        SCOPED_TRACE(d);
        QQuickItem *department = item("departmentDropdown");
        QQuickItem *list = openMenu(department);
        ASSERT_TRUE(list);
        const QRectF field = department->mapRectToScene(QRectF(0, 0, department->width(), department->height()));
        EXPECT_LE(list->mapRectToScene(QRectF(0, 0, list->width(), list->height())).bottom(), field.top())
            << "no room below the low field: the menu opens upwards";
        ASSERT_TRUE(dragToRow(window, list, d));
        app->click(listRow(list, d));
        ASSERT_TRUE(waitFor([&] { return !department->property("menuOpen").toBool(); }));
        EXPECT_EQ(chosenLabel(department), u"Department %1"_s.arg(d + 1));
        ASSERT_TRUE(menuGone(department));
    }
    ASSERT_TRUE(waitFor([&] { return itemShown("nextButton"); }));
}

// Opening a page slides it in beside the one it covers: the two are never drawn over each other or
// faded (the start-up's splash showed through the first page so).
TEST_F(Enrolment, PagesSlideInSideBySideWithoutFading)
{
    QQuickItem *role = app->start(destination::userRole());
    ASSERT_TRUE(role);
    app->navigator().push(destination::userInfo1());
    QQuickItem *stack = app->stack();
    ASSERT_TRUE(waitFor([&] { return stack->property("busy").toBool(); }));
    QQuickItem *enrolment = app->currentPage();
    int samples = 0;
    while (stack->property("busy").toBool()) {
        EXPECT_EQ(role->opacity(), 1.0);
        EXPECT_EQ(enrolment->opacity(), 1.0);
        EXPECT_GE(enrolment->x() - role->x(), stack->width() - 1) << "the pages overlap";
        ++samples;
        waitFor([] { return false; }, std::chrono::milliseconds(10));
    }
    EXPECT_GT(samples, 0);
}
