// The account screens in the real program window against the local stack: the whole way of a student
// from the onboarding pages to his main screen, that of a user who is not a student, the real enrolment
// tree and check of a fixture student's number, and a report of an unknown number that reaches the
// database.
#include "app_driver.h"
#include "backend/auth_client.h"
#include "backend/backend_client.h"
#include "stack_support.h"
#include "state/preference_keys.h"
#include "state/preferences_store.h"

#include <gtest/gtest.h>

using namespace tallyra;
using namespace tallyra::test;
using namespace Qt::Literals::StringLiterals;

namespace {

// A fixture student of the demo data (server/README.md) and the class he belongs to.
const QString knownNumber = u"160121733001"_s;
const QString knownName = u"ANUMULA SAI PRIYA"_s;
const QString classPrefix = u"160121733"_s;
// A roll number the demo classes do not have, in that same class.
const QString unknownNumber = u"160121733777"_s;

struct EnrolmentPath {
    QString year, college, department;
};

class AccountFlow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(stack::env("TALLYRA_URL").isEmpty()) << "no local stack: $TALLYRA_STACK_DIR/stack.env";
        // The real backend: start-up restores no session (the preferences are fresh) and the counters
        // reach the database.
        app = std::make_unique<AppDriver>(unowned(stack::client()));
    }

    void TearDown() override
    {
        app.reset();
        if (stack::client().auth().currentSession())
            await(stack::client().auth().signOut());
    }

    // The year, college and department whose prefix is `prefix` in the stack's own tree.
    static std::optional<EnrolmentPath> pathTo(const QString &prefix)
    {
        const JsonValue tree = await(stack::client().rpc(rpc::fetch_ycd()));
        for (const QString &year : tree.keys())
            for (const QString &college : tree[year].keys())
                for (const QString &department : tree[year][college].keys())
                    if (tree[year][college][department].toString() == prefix)
                        return EnrolmentPath{year, college, department};
        return std::nullopt;
    }

    // From the role page shown through year, college and department to the digits, typing `lastThree`.
    void enrol(const QString &lastThree)
    {
        const std::optional<EnrolmentPath> path = pathTo(classPrefix);
        ASSERT_TRUE(path) << "the stack's tree has no class " << classPrefix.toStdString();
        app->click(app->find(u"studentChoiceButton"_s));
        ASSERT_TRUE(app->waitForPage(u"UserInfo1"_s));
        QQuickItem *year = app->find(u"yearDropdown"_s);
        ASSERT_TRUE(waitFor([&] { return AppDriver::shown(year); })) << "the years never came";
        app->choose(year, path->year);
        ASSERT_TRUE(waitFor([&] { return AppDriver::shown(app->find(u"collegeDropdown"_s)); }));
        app->choose(app->find(u"collegeDropdown"_s), path->college);
        ASSERT_TRUE(waitFor([&] { return AppDriver::shown(app->find(u"departmentDropdown"_s)); }));
        app->choose(app->find(u"departmentDropdown"_s), path->department);
        ASSERT_TRUE(waitFor([&] { return AppDriver::shown(app->find(u"nextButton"_s)); }));
        app->click(app->find(u"nextButton"_s));
        ASSERT_TRUE(app->waitForPage(u"UserInfo2"_s));
        app->click(app->find(u"lastThreeDigitInput"_s));
        app->type(lastThree);
        ASSERT_TRUE(waitFor([&] { return AppDriver::shown(app->find(u"nextButton"_s)); }));
        app->click(app->find(u"nextButton"_s));
    }

    // Types into one of the login form's fields ("loginEmailField", ...) over what it holds (the saved
    // e-mail and password pre-fill them).
    void fill(const QString &field, const QString &text)
    {
        QQuickItem *input = app->find(field + u"Input"_s);
        app->click(input);
        QTest::keyClick(app->window.get(), Qt::Key_A, Qt::ControlModifier);
        app->type(text);
        ASSERT_EQ(input->property("text").toString(), text) << field.toStdString();
    }

    // Lets the notice on screen go, as a user waits for it before tapping what it covers.
    void letTheNoticeGo()
    {
        app->notices().clear();
        waitFor([&] { return false; }, std::chrono::milliseconds(NoticeQueue::transitionMs + 50));
    }

    QString formError() const
    {
        QObject *form = app->currentPage()->findChild<QObject *>(u"loginFormState"_s);
        return form ? form->property("errorNote").toString() : u"<no login form>"_s;
    }

    bool onlyPageIs(const QString &page) const { return app->navigator().pages() == QStringList{page}; }

    std::unique_ptr<AppDriver> app;
};

} // namespace

TEST_F(AccountFlow, AStudentGoesFromTheOnboardingPagesToHisMainScreenWithANewAccount)
{
    ASSERT_TRUE(app->waitForPage(u"OnBoardingScreen"_s));
    for (int page = 0; page < 12 && app->navigator().currentPage() == u"OnBoardingScreen"_s; ++page) {
        app->click(app->find(u"nextDoneButton"_s));
        waitFor([&] { return false; }, std::chrono::milliseconds(400));
    }
    ASSERT_TRUE(app->waitForPage(u"UserRole"_s));
    EXPECT_EQ(app->navigator().pages(), QStringList{u"UserRole"_s}) << "onboarding gave way to the role page";

    enrol(knownNumber.right(3));
    ASSERT_TRUE(app->waitForPage(u"LoginScreen"_s));
    ASSERT_TRUE(waitFor([&] { return AppDriver::shown(app->find(u"loginSubmitButton"_s)); }))
        << "the login form never came";
    // The welcome notice comes after the screen's first frame; it is let go before the form is used.
    ASSERT_TRUE(waitFor([&] { return app->notices().showing(); })) << "no welcome notice";
    EXPECT_EQ(app->find(u"hallTicketNumberText"_s)->property("text").toString(), knownNumber);
    EXPECT_EQ(app->find(u"hallTicketNameText"_s)->property("text").toString(), knownName);

    const QString email = stack::uniqueEmail("student-path");
    letTheNoticeGo();
    app->click(app->find(u"loginSwitchModeButton"_s));
    fill(u"loginEmailField"_s, email);
    fill(u"loginPasswordField"_s, u"secret1"_s);
    fill(u"loginConfirmPasswordField"_s, u"secret1"_s);
    app->click(app->find(u"loginSubmitButton"_s));
    const QString code = stack::mailedCode(email, u"signup"_s);
    ASSERT_EQ(code.size(), 6);
    ASSERT_TRUE(waitFor([&] { return AppDriver::shown(app->find(u"confirmationCodeFieldInput"_s)); }))
        << formError().toStdString();
    letTheNoticeGo();
    fill(u"confirmationCodeField"_s, code);
    app->click(app->find(u"confirmSignupSubmitButton"_s));

    ASSERT_TRUE(waitFor([&] { return onlyPageIs(u"StudentMainScreen"_s); }, std::chrono::seconds(20)))
        << app->navigator().pages().join(u", "_s).toStdString() << " " << formError().toStdString();
    const QString uid = stack::client().auth().currentUser()->id;
    EXPECT_TRUE(
        waitFor([&] { return stack::featureCounts(uid) == u"app_launch=1:160121733001,login=1:160121733001"_s; },
                std::chrono::seconds(10)))
        << stack::featureCounts(uid).toStdString();
    PreferencesStore store = await(PreferencesStore::open(app->plugins()));
    EXPECT_EQ(store.getString(prefs::hallTicketNumber), knownNumber);
    EXPECT_EQ(store.getString(prefs::name), knownName);
    EXPECT_EQ(store.getBool(prefs::isStudent), true);
}

TEST_F(AccountFlow, SomeoneWhoIsNotAStudentSignsInAndLandsOnTheOtherMainScreen)
{
    const QString email = stack::uniqueEmail("other-path");
    stack::createConfirmedUser(email, u"secret1"_s);
    ASSERT_TRUE(app->start(destination::userRole()));
    app->click(app->find(u"otherChoiceButton"_s));
    ASSERT_TRUE(app->waitForPage(u"LoginScreen"_s));
    ASSERT_TRUE(waitFor([&] { return AppDriver::shown(app->find(u"loginSubmitButton"_s)); }))
        << "the login form never came";
    // The welcome notice comes after the screen's first frame; it is let go before the form is used.
    ASSERT_TRUE(waitFor([&] { return app->notices().showing(); })) << "no welcome notice";
    EXPECT_FALSE(AppDriver::shown(app->find(u"hallTicketCard"_s)));

    letTheNoticeGo();
    fill(u"loginEmailField"_s, email);
    fill(u"loginPasswordField"_s, u"secret1"_s);
    app->click(app->find(u"loginSubmitButton"_s));
    ASSERT_TRUE(waitFor([&] { return onlyPageIs(u"OtherMainScreen"_s); }, std::chrono::seconds(20)))
        << app->navigator().pages().join(u", "_s).toStdString() << " " << formError().toStdString();
    const QString uid = stack::client().auth().currentUser()->id;
    EXPECT_TRUE(waitFor([&] { return stack::featureCounts(uid) == u"app_launch=1:,login=1:,macos=1:"_s; },
                        std::chrono::seconds(10)))
        << stack::featureCounts(uid).toStdString();
    PreferencesStore store = await(PreferencesStore::open(app->plugins()));
    EXPECT_EQ(store.getString(prefs::hallTicketNumber), stack::demoHtno());
    EXPECT_EQ(store.getString(prefs::name), QString());
    EXPECT_EQ(store.getBool(prefs::isStudent), false);
}

TEST_F(AccountFlow, AFixtureStudentsNumberLeadsToTheLoginScreenWithHisName)
{
    ASSERT_TRUE(app->start(destination::userRole()));
    enrol(knownNumber.right(3));
    QQuickItem *login = app->waitForPage(u"LoginScreen"_s);
    ASSERT_TRUE(login);
    EXPECT_EQ(app->navigator().pages(), (QStringList{u"UserRole"_s, u"UserInfo1"_s, u"LoginScreen"_s}));
    EXPECT_EQ(login->property("hallTicketNumber").toString(), knownNumber);
    EXPECT_EQ(login->property("name").toString(), knownName);
    EXPECT_TRUE(login->property("showHallTicket").toBool());
    EXPECT_TRUE(login->property("isStudent").toBool());
}

TEST_F(AccountFlow, AnUnknownNumberCanBeReportedAndCorrected)
{
    const QString countQuery =
        u"select coalesce(sum(report_count), 0) from tallyra.missing_htno where htno = '"_s + unknownNumber + u"'"_s;
    const int before = stack::sql(countQuery).toInt();

    ASSERT_TRUE(app->start(destination::userRole()));
    enrol(unknownNumber.right(3));
    QQuickItem *invalid = app->waitForPage(u"InvalidHtnoPage"_s);
    ASSERT_TRUE(invalid);
    EXPECT_EQ(invalid->property("hallTicketNumber").toString(), unknownNumber);

    QObject *dialog = app->popup(u"reportDialog"_s);
    app->click(app->find(u"reportButton"_s));
    ASSERT_TRUE(waitFor([&] { return dialog->property("opened").toBool(); }));
    app->click(app->findInOverlay(u"reportYes"_s));
    EXPECT_EQ(app->notices().current().value(u"title"_s).toString(), u"Issue Notifyed!"_s);
    EXPECT_TRUE(waitFor([&] { return stack::sql(countQuery).toInt() == before + 1; }, std::chrono::seconds(10)))
        << "the report never reached the database";

    // The notice lies over the bottom buttons until it goes; a tap lets it go at once.
    auto *root = qobject_cast<QQuickItem *>(app->window->rootObject());
    app->click(app->find(u"noticePanel"_s, root));
    ASSERT_TRUE(waitFor([&] { return !app->notices().showing(); }));
    app->click(app->find(u"updateButton"_s));
    ASSERT_TRUE(app->waitForPage(u"UserInfo2"_s));
    EXPECT_EQ(app->navigator().pages(), (QStringList{u"UserRole"_s, u"UserInfo1"_s, u"UserInfo2"_s}));
}
