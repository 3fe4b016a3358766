// The login screen against the local stack: real accounts, codes read from the stack's mailbox, counters
// read back from the database.
#include "backend/app_backend.h"
#include "backend/auth_client.h"
#include "backend/backend_client.h"
#include "core/channels.h"
#include "core/plugin_registry.h"
#include "login_screen_driver.h"
#include "main/navigator.h"
#include "plugins/preferences_plugin.h"
#include "stack_support.h"
#include "state/preference_keys.h"
#include "state/preferences_store.h"
#include "test_support.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace tallyra;
using namespace tallyra::test;

namespace {

const LoginInputs student{QStringLiteral("160121733001"), QStringLiteral("ANUMULA SAI PRIYA"), true, true};

class LoginFlow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(stackEnvironment().isEmpty()) << "no local stack";
        app.beginTest(keychain, stack::client(), unowned(stack::client()));
    }

    void TearDown() override { app.endTest(); }

    // Fills in the sign-up card and submits it; the confirmation card is expected to open.
    void signUp(const QString &email, const QString &password)
    {
        app.click(QStringLiteral("loginSwitchModeButton"));
        app.type(QStringLiteral("loginEmailField"), email);
        app.type(QStringLiteral("loginPasswordField"), password);
        app.type(QStringLiteral("loginConfirmPasswordField"), password);
        app.click(QStringLiteral("loginSubmitButton"));
        app.waitIdle();
    }

    LoginScreenDriver app;
    QHash<QString, QString> keychain;
};

} // namespace

TEST_F(LoginFlow, StudentSignsUpConfirmsWithTheMailedCodeAndLandsOnTheStudentMainScreenAlone)
{
    const QString email = stack::uniqueEmail("signup");
    app.openLoginScreen(student);
    ASSERT_TRUE(app.item(QStringLiteral("hallTicketCard"))->isVisible());
    EXPECT_EQ(app.text(QStringLiteral("hallTicketNumberText")), student.hallTicketNumber);
    EXPECT_EQ(app.text(QStringLiteral("hallTicketNameText")), student.name);

    signUp(email, QStringLiteral("secret1"));
    EXPECT_EQ(app.errorNote(), QString());
    ASSERT_EQ(app.card(), ConfirmSignUpCard);
    EXPECT_EQ(app.snackBar(QStringLiteral(
                               "A verification email has been sent to %1. Please verify your email before logging in.")
                               .arg(email)),
              snackBarGreen);

    const QString code = stack::mailedCode(email, QStringLiteral("signup"));
    ASSERT_EQ(code.size(), 6);
    app.type(QStringLiteral("confirmationCodeField"), code);
    app.click(QStringLiteral("confirmSignupSubmitButton"));
    ASSERT_TRUE(waitFor([&] { return app.navigator().currentPage() == QStringLiteral("StudentMainScreen"); },
                        std::chrono::seconds(20)));
    EXPECT_EQ(app.navigator().pages(), QStringList{QStringLiteral("StudentMainScreen")});

    const QString uid = app.client().auth().currentUser()->id;
    EXPECT_TRUE(waitFor(
        [&] { return stack::featureCounts(uid) == QStringLiteral("app_launch=1:160121733001,login=1:160121733001"); },
        std::chrono::seconds(10)))
        << stack::featureCounts(uid).toStdString();
    PreferencesStore store = await(PreferencesStore::open(test::plugins()));
    EXPECT_EQ(store.getString(prefs::hallTicketNumber), student.hallTicketNumber);
    EXPECT_EQ(store.getString(prefs::name), student.name);
    EXPECT_EQ(store.getBool(prefs::isStudent), true);
    EXPECT_EQ(store.getString(prefs::loginEmail), email);
}

TEST_F(LoginFlow, WrongConfirmationCodeShowsTheRedSnackBarAndTheFormsNote)
{
    const QString email = stack::uniqueEmail("wrongcode");
    app.openLoginScreen(student);
    signUp(email, QStringLiteral("secret1"));
    ASSERT_EQ(app.card(), ConfirmSignUpCard);
    const QString code = stack::mailedCode(email, QStringLiteral("signup"));
    const QString wrong = code == QStringLiteral("000000") ? QStringLiteral("111111") : QStringLiteral("000000");
    app.type(QStringLiteral("confirmationCodeField"), wrong);
    app.click(QStringLiteral("confirmSignupSubmitButton"));
    app.waitIdle();
    EXPECT_EQ(app.errorNote(), QStringLiteral("Invalid or expired token. Please request a new code."));
    EXPECT_EQ(app.text(QStringLiteral("loginFormErrorNote")),
              QStringLiteral("Invalid or expired token. Please request a new code."));
    EXPECT_EQ(
        app.snackBar(QStringLiteral("The verification code is invalid or has expired. Please request a new code.")),
        snackBarRed);
    EXPECT_EQ(app.card(), ConfirmSignUpCard);
    EXPECT_EQ(app.navigator().currentPage(), QStringLiteral("LoginScreen"));
}

TEST_F(LoginFlow, PasswordTheServiceFindsTooShortIsExplainedWithItsMinimum)
{
    app.openLoginScreen(student);
    signUp(stack::uniqueEmail("short"), QStringLiteral("abc"));
    EXPECT_EQ(app.errorNote(), QStringLiteral("Your password is too short. Please use at least 6 characters."));
    EXPECT_EQ(app.card(), SignUpCard);
}

TEST_F(LoginFlow, WrongPasswordIsReportedAndTheTypedEmailPrefillsTheNextVisit)
{
    const QString email = stack::uniqueEmail("wrongpass");
    stack::createConfirmedUser(email, QStringLiteral("secret1"));
    app.openLoginScreen(student);
    app.type(QStringLiteral("loginEmailField"), email);
    app.type(QStringLiteral("loginPasswordField"), QStringLiteral("secret2"));
    app.click(QStringLiteral("loginSubmitButton"));
    app.waitIdle();
    EXPECT_EQ(app.errorNote(),
              QStringLiteral("Invalid email or password. Please check your credentials and try again."));
    EXPECT_EQ(app.navigator().currentPage(), QStringLiteral("LoginScreen"));

    app.openLoginScreen(student);
    EXPECT_EQ(app.text(QStringLiteral("loginEmailFieldInput")), email);
    EXPECT_EQ(app.text(QStringLiteral("loginPasswordFieldInput")), QStringLiteral("secret2"));
}

TEST_F(LoginFlow, UserWhoIsNotAStudentRecoversThePasswordWithAMailedCodeSignsInWithItAndLandsOnTheOtherMainScreen)
{
    const QString email = stack::uniqueEmail("recover");
    stack::createConfirmedUser(email, QStringLiteral("oldpass1"));
    const LoginInputs other{stack::demoHtno(), QString(), false, false};
    app.openLoginScreen(other);
    EXPECT_FALSE(app.item(QStringLiteral("hallTicketCard"))->isVisible());

    app.type(QStringLiteral("loginEmailField"), email);
    app.click(QStringLiteral("loginForgotPasswordButton"));
    LoginScreenDriver::settle();
    app.click(QStringLiteral("recoverSubmitButton"));
    app.waitIdle();
    ASSERT_EQ(app.card(), ConfirmRecoverCard) << app.errorNote().toStdString();
    EXPECT_EQ(app.successNote(), QStringLiteral("An email has been sent"));

    LoginScreenDriver::settle();
    app.type(QStringLiteral("recoveryCodeField"), stack::mailedCode(email, QStringLiteral("recovery")));
    app.type(QStringLiteral("newPasswordField"), QStringLiteral("newpass1"));
    app.type(QStringLiteral("newPasswordConfirmationField"), QStringLiteral("newpass1"));
    app.click(QStringLiteral("confirmRecoverSubmitButton"));
    app.waitIdle();
    EXPECT_EQ(app.errorNote(), QString());
    ASSERT_EQ(app.card(), SignInCard);
    EXPECT_EQ(app.successNote(), QStringLiteral("Password recovered."));
    EXPECT_EQ(app.snackBar(QStringLiteral("Your password has been updated successfully.")), snackBarGreen);

    LoginScreenDriver::settle();
    app.type(QStringLiteral("loginPasswordField"), QStringLiteral("newpass1"));
    app.click(QStringLiteral("loginSubmitButton"));
    ASSERT_TRUE(waitFor([&] { return app.navigator().currentPage() == QStringLiteral("OtherMainScreen"); },
                        std::chrono::seconds(20)))
        << app.errorNote().toStdString();
    EXPECT_EQ(app.navigator().pages(), QStringList{QStringLiteral("OtherMainScreen")});
    const QString uid = app.client().auth().currentUser()->id;
    EXPECT_TRUE(waitFor([&] { return stack::featureCounts(uid) == QStringLiteral("app_launch=1:,login=1:,macos=1:"); },
                        std::chrono::seconds(10)))
        << stack::featureCounts(uid).toStdString();
}
