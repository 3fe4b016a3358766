// The login screen in the real app view, against a stand-in auth service that answers each case as it
// needs: what the screen records at creation, its header, every handler's message and snack bar, the
// counters after a sign-in or a confirmed sign-up, and the replacement of the whole navigation stack.
#include "backend/app_backend.h"
#include "backend/auth_client.h"
#include "backend/backend_client.h"
#include "core/channels.h"
#include "core/plugin_registry.h"
#include "fake_http_server.h"
#include "login_screen_driver.h"
#include "main/navigator.h"
#include "main/notice_queue.h"
#include "plugins/preferences_plugin.h"
#include "state/preference_keys.h"
#include "state/preferences_store.h"
#include "test_backend.h"
#include "test_plugins.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace tallyra;
using tallyra::test::await;
using tallyra::test::FakeHttpServer;
using tallyra::test::FakeRequest;
using tallyra::test::FakeResponse;
using tallyra::test::waitFor;
using namespace tallyra::test;

namespace {

const QString uid = QStringLiteral("0b7f3c1e-1111-4222-8333-444455556666");
const QString htno = QStringLiteral("160121733001");
const QString studentName = QStringLiteral("ANUMULA SAI PRIYA");
const QString demoHtno = QStringLiteral("160121733001");
const QString rightPassword = QStringLiteral("right-pass");
const QString rightCode = QStringLiteral("123456");

QByteArray userJson(const QString &email, bool confirmed = true, bool withIdentity = true)
{
    QByteArray json = R"({"id":")" + uid.toUtf8() + R"(","aud":"authenticated","email":")" + email.toUtf8() + '"';
    if (confirmed)
        json += R"(,"email_confirmed_at":"2024-05-01T12:00:00Z")";
    json += withIdentity ? R"(,"identities":[{"identity_id":"i1","id":"x","user_id":"x","provider":"email"}])"
                         : R"(,"identities":[])";
    return json + R"(,"user_metadata":{},"app_metadata":{"provider":"email"}})";
}

QByteArray sessionJson(const QString &email, bool confirmed = true)
{
    const qint64 expiresAt = QDateTime::currentSecsSinceEpoch() + 3600;
    return R"({"access_token":"access","token_type":"bearer","expires_in":3600,"expires_at":)"
           + QByteArray::number(expiresAt) + R"(,"refresh_token":"refresh","user":)" + userJson(email, confirmed) + "}";
}

FakeResponse authError(int status, const char *code, const char *message, const char *weakReasons = nullptr)
{
    QByteArray body = QByteArray(R"({"code":)") + QByteArray::number(status) + R"(,"error_code":")" + code
                      + R"(","msg":")" + message + '"';
    if (weakReasons)
        body += QByteArray(R"(,"weak_password":{"reasons":)") + weakReasons + "}";
    return FakeResponse::json(status, body + "}");
}

QJsonObject bodyOf(const FakeRequest &request)
{
    return QJsonDocument::fromJson(request.body).object();
}

const LoginInputs student{htno, studentName, true, true};
const LoginInputs otherUser{demoHtno, QString(), false, false};

// The stand-in auth service and the one client of it live as long as the process.
FakeHttpServer &authService()
{
    static auto *server = new FakeHttpServer;
    return *server;
}

BackendClient *client = nullptr;

class LoginScreenTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        BackendConfig config;
        config.url = authService().url();
        config.anonKey = QStringLiteral("anon-key");
        config.timeouts.idle = std::chrono::seconds(3);
        client = new BackendClient(config, tallyra::test::programPlugins());
    }

    void SetUp() override
    {
        authService().setHandler([this](const FakeRequest &request) { return answer(request); });
        authService().clearRequests();
        app.beginTest(keychain, *client, backend);
    }

    void TearDown() override { app.endTest(); }

    FakeResponse answer(const FakeRequest &request)
    {
        const QString path = request.path();
        const QJsonObject body = bodyOf(request);
        const QString email = body.value(QStringLiteral("email")).toString();
        if (path == "/auth/v1/token") {
            if (signInAnswer)
                return *signInAnswer;
            if (body.value(QStringLiteral("password")).toString() == rightPassword)
                return FakeResponse::json(200, sessionJson(email));
            return authError(400, "invalid_credentials", "Invalid login credentials");
        }
        if (path == "/auth/v1/signup")
            return signUpAnswer ? *signUpAnswer : FakeResponse::json(200, userJson(email, false));
        if (path == "/auth/v1/verify") {
            if (verifyAnswer)
                return *verifyAnswer;
            if (body.value(QStringLiteral("token")).toString() == rightCode)
                return FakeResponse::json(200, sessionJson(email));
            return authError(403, "otp_expired", "Token has expired or is invalid");
        }
        if (path == "/auth/v1/user")
            return updateAnswer ? *updateAnswer : FakeResponse::json(200, userJson(QStringLiteral("asha@example.com")));
        if (path == "/auth/v1/resend")
            return resendAnswer ? *resendAnswer : FakeResponse::json(200, "{}");
        if (path == "/auth/v1/recover")
            return FakeResponse::json(200, "{}");
        if (path == "/auth/v1/logout")
            return FakeResponse{204, {}};
        return FakeResponse::json(404, R"({"message":"not here"})");
    }

    void openLoginScreen(const LoginInputs &inputs) { app.openLoginScreen(inputs); }
    QQuickItem *item(const QString &name) const { return app.item(name); }
    QString text(const QString &name) const { return app.text(name); }
    QString errorNote() const { return app.errorNote(); }
    QString successNote() const { return app.successNote(); }
    int card() const { return app.card(); }
    void click(const QString &name) { app.click(name); }
    void type(const QString &field, const QString &value) { app.type(field, value); }
    void waitIdle() { app.waitIdle(); }
    QColor snackBar(const QString &wanted) const { return app.snackBar(wanted); }

    QList<FakeRequest> requestsTo(const QString &path) const
    {
        QList<FakeRequest> found;
        for (const auto &request : authService().requests()) {
            if (request.path() == path)
                found.append(request);
        }
        return found;
    }

    std::optional<QString> storedString(const QString &key)
    {
        return await(PreferencesStore::open(test::plugins())).getString(key);
    }

    LoginScreenDriver app;
    // The counters as the screen starts them, in their order; the rest goes to the stand-in service.
    std::shared_ptr<test::TestBackend> backend = std::make_shared<test::TestBackend>(false, client);
    std::vector<test::RecordedCount> &counts = backend->counts;
    QHash<QString, QString> keychain;
    std::optional<FakeResponse> signInAnswer, signUpAnswer, verifyAnswer, updateAnswer, resendAnswer;
};

const QColor green = snackBarGreen;
const QColor red = snackBarRed;

} // namespace

TEST_F(LoginScreenTest, OnCreationRecordsTheEnrolmentPrefillsTheSavedCredentialsAndWelcomesTheStudent)
{
    PreferencesStore store = await(PreferencesStore::open(test::plugins()));
    await(store.setString(prefs::loginEmail, QStringLiteral("saved@example.com")));
    keychain.insert(prefs::loginPassword, QStringLiteral("saved-pass"));

    openLoginScreen(student);
    EXPECT_EQ(text(QStringLiteral("loginEmailFieldInput")), QStringLiteral("saved@example.com"));
    EXPECT_EQ(text(QStringLiteral("loginPasswordFieldInput")), QStringLiteral("saved-pass"));
    ASSERT_TRUE(waitFor([&] { return storedString(prefs::name).has_value(); }));
    store = await(PreferencesStore::open(test::plugins()));
    EXPECT_EQ(store.getString(prefs::hallTicketNumber), htno);
    EXPECT_EQ(store.getString(prefs::name), studentName);
    EXPECT_EQ(store.getBool(prefs::isStudent), true);

    // App bar, header and the student's verified hall ticket number.
    EXPECT_EQ(item(QStringLiteral("appBarTitle"))->property("text").toString(), QStringLiteral("Tallyra Login"));
    const QString welcome = text(QStringLiteral("loginWelcomeTitle"));
    EXPECT_TRUE(welcome.startsWith(QStringLiteral("Welcome To <font color=\"#23c062\">Tallyra</font>")))
        << welcome.toStdString();
    QQuickItem *ticket = item(QStringLiteral("hallTicketCard"));
    ASSERT_TRUE(ticket && ticket->isVisible());
    EXPECT_EQ(ticket->property("color").value<QColor>(), QColor(0xFF022D24));
    EXPECT_EQ(text(QStringLiteral("hallTicketNumberText")), htno);
    EXPECT_EQ(item(QStringLiteral("hallTicketNumberText"))->property("color").value<QColor>(), QColor(0xFF23C062));
    EXPECT_EQ(text(QStringLiteral("hallTicketNameText")), studentName);
    EXPECT_EQ(item(QStringLiteral("hallTicketVerifiedIcon"))->width(), 26);
    EXPECT_EQ(item(QStringLiteral("loginBoltAnimation"))->width(), 80);

    // The welcome notice, once the screen has been drawn.
    ASSERT_TRUE(waitFor([&] {
        return app.notices().current().value(QStringLiteral("title")).toString()
               == QStringLiteral("Welcome To Tallyra");
    }));
    const QVariantMap notice = app.notices().current();
    EXPECT_EQ(notice.value(QStringLiteral("message")).toString(), studentName);
    EXPECT_EQ(notice.value(QStringLiteral("durationMs")).toInt(), 3000);
    EXPECT_EQ(notice.value(QStringLiteral("panelColor")).value<QColor>(), QColor(0xFF06713F));

    // The apps icon opens the role page above the login screen and leaves the enrolment as recorded.
    click(QStringLiteral("loginAppsButton"));
    EXPECT_EQ(app.navigator().pages().mid(1), (QStringList{QStringLiteral("LoginScreen"), QStringLiteral("UserRole")}));
    store = await(PreferencesStore::open(test::plugins()));
    EXPECT_EQ(store.getString(prefs::hallTicketNumber), htno);
    EXPECT_EQ(store.getBool(prefs::isStudent), true);
}

TEST_F(LoginScreenTest, FieldColoursFollowFocusAndTheFormsRulesShowUnderTheFields)
{
    openLoginScreen(otherUser);
    QQuickItem *outline = item(QStringLiteral("loginEmailFieldOutline"));
    EXPECT_EQ(item(QStringLiteral("loginEmailFieldFill"))->property("color").value<QColor>(), QColor(0xFF1B3041));
    EXPECT_EQ(outline->property("borderColor").value<QColor>(), QColor(0xFF23C062));
    EXPECT_EQ(text(QStringLiteral("loginEmailFieldLabel")), QStringLiteral("Email"));
    EXPECT_EQ(item(QStringLiteral("loginEmailFieldLabel"))->property("color").value<QColor>(), QColor(0xFF23C062));
    item(QStringLiteral("loginEmailFieldInput"))->forceActiveFocus();
    EXPECT_EQ(outline->property("borderColor").value<QColor>(), QColor(0xFFF8BD00));

    type(QStringLiteral("loginEmailField"), QStringLiteral("not-an-address"));
    type(QStringLiteral("loginPasswordField"), QStringLiteral("ab"));
    click(QStringLiteral("loginSubmitButton"));
    EXPECT_EQ(text(QStringLiteral("loginEmailFieldError")), QStringLiteral("Invalid email!"));
    EXPECT_EQ(item(QStringLiteral("loginEmailFieldError"))->property("color").value<QColor>(), QColor(0xFFF15C6D));
    EXPECT_EQ(text(QStringLiteral("loginPasswordFieldError")), QStringLiteral("Password is too short!"));
    EXPECT_TRUE(requestsTo(QStringLiteral("/auth/v1/token")).isEmpty());

    click(QStringLiteral("loginSwitchModeButton"));
    EXPECT_EQ(text(QStringLiteral("loginSubmitButtonLabel")), QStringLiteral("SIGNUP"));
    EXPECT_EQ(text(QStringLiteral("loginSwitchModeButtonLabel")), QStringLiteral("LOGIN"));
    EXPECT_TRUE(item(QStringLiteral("loginConfirmPasswordField"))->isVisible());
    EXPECT_FALSE(item(QStringLiteral("loginForgotPasswordButton"))->isVisible());
}

TEST_F(LoginScreenTest, WrongPasswordIsReportedAndTheTypedCredentialsAreStillSavedForNextTime)
{
    openLoginScreen(student);
    type(QStringLiteral("loginEmailField"), QStringLiteral("asha@example.com"));
    type(QStringLiteral("loginPasswordField"), QStringLiteral("wrong-pass"));
    click(QStringLiteral("loginSubmitButton"));
    waitIdle();
    EXPECT_EQ(errorNote(), QStringLiteral("Invalid email or password. Please check your credentials and try again."));
    EXPECT_EQ(text(QStringLiteral("loginFormErrorNote")), errorNote());
    EXPECT_TRUE(counts.empty());
    EXPECT_EQ(app.navigator().currentPage(), QStringLiteral("LoginScreen"));
    ASSERT_TRUE(waitFor([&] { return storedString(prefs::loginEmail) == QStringLiteral("asha@example.com"); }));
    EXPECT_EQ(keychain.value(prefs::loginPassword), QStringLiteral("wrong-pass"));

    // The next visit starts from what was typed.
    openLoginScreen(student);
    EXPECT_EQ(text(QStringLiteral("loginEmailFieldInput")), QStringLiteral("asha@example.com"));
    EXPECT_EQ(text(QStringLiteral("loginPasswordFieldInput")), QStringLiteral("wrong-pass"));
}

// A sign-in that got no verdict on the credentials (a busy or failing service, or no answer) is not called
// a wrong password: the user tries again instead of doubting a right one.
TEST_F(LoginScreenTest, ASignInTheServiceCouldNotJudgeIsNotCalledAWrongPassword)
{
    const struct {
        const char *what;
        FakeResponse answer;
    } cases[] = {
        {"busy", authError(503, "unexpected_failure", "The server is busy. Try again in a moment.")},
        {"rate limited", authError(429, "over_request_rate_limit", "Request rate limit reached")},
        {"server fault", FakeResponse::json(500, R"({"message":"internal"})")},
        {"no answer", FakeResponse::never()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        signInAnswer = c.answer;
        openLoginScreen(student);
        type(QStringLiteral("loginEmailField"), QStringLiteral("asha@example.com"));
        type(QStringLiteral("loginPasswordField"), rightPassword);
        click(QStringLiteral("loginSubmitButton"));
        ASSERT_TRUE(waitFor([&] { return !errorNote().isEmpty(); }, std::chrono::seconds(10)));
        EXPECT_EQ(errorNote(), QStringLiteral("Something went wrong. Please try again later."));
        EXPECT_EQ(app.navigator().currentPage(), QStringLiteral("LoginScreen"));
    }
}

TEST_F(LoginScreenTest, SignInCountsLoginLaunchAndPlatformThenReplacesTheWholeStackByTheUsersMainScreen)
{
    const struct {
        LoginInputs inputs;
        QString mainScreen;
    } cases[] = {{student, QStringLiteral("StudentMainScreen")}, {otherUser, QStringLiteral("OtherMainScreen")}};
    for (const auto &c : cases) {
        counts.clear();
        openLoginScreen(c.inputs);
        EXPECT_EQ(item(QStringLiteral("hallTicketCard"))->isVisible(), c.inputs.showHallTicket);
        type(QStringLiteral("loginEmailField"), QStringLiteral("asha@example.com"));
        type(QStringLiteral("loginPasswordField"), rightPassword);
        click(QStringLiteral("loginSubmitButton"));
        ASSERT_TRUE(waitFor([&] { return app.navigator().currentPage() == c.mainScreen; }))
            << c.mainScreen.toStdString();
        EXPECT_EQ(app.navigator().pages(), QStringList{c.mainScreen});
        ASSERT_EQ(counts.size(), 3u);
        EXPECT_EQ(counts[0].feature, QStringLiteral("login"));
        EXPECT_EQ(counts[1].feature, QStringLiteral("app_launch"));
        EXPECT_EQ(counts[2].feature, QStringLiteral("macos"));
        for (const test::RecordedCount &count : counts) {
            EXPECT_EQ(count.uid, uid);
            EXPECT_EQ(count.isStudent, c.inputs.isStudent);
            EXPECT_EQ(count.htno, c.inputs.hallTicketNumber);
        }
        // The login screen is gone with its listener: a later sign-in event navigates no more.
        ASSERT_TRUE(waitFor([this] { return item(QStringLiteral("loginScreen")) == nullptr; }));
        await(app.client().auth().signInWithPassword(QStringLiteral("asha@example.com"), rightPassword));
        waitFor([&] { return false; }, std::chrono::milliseconds(100));
        EXPECT_EQ(counts.size(), 3u);
        await(app.client().auth().signOut());
    }
}

TEST_F(LoginScreenTest, SignUpAnswersAreTurnedIntoTheProductsMessages)
{
    const struct {
        const char *label;
        std::optional<FakeResponse> answer;
        QString message;
    } cases[] = {
        {"already registered, hidden behind an empty identity list",
         FakeResponse::json(200, userJson(QStringLiteral("asha@example.com"), true, false)),
         QStringLiteral("This email is already registered. Please log in instead.")},
        {"already registered, said by the service", authError(422, "user_already_exists", "User already registered"),
         QStringLiteral("This email is already registered. Please log in instead.")},
        {"too short for the service",
         authError(422, "weak_password", "Password should be at least 6 characters.", R"(["length"])"),
         QStringLiteral("Your password is too short. Please use at least 6 characters.")},
        {"missing character classes",
         authError(422, "weak_password", "Password should contain at least one character of each: 0123456789.",
                   R"(["characters"])"),
         QStringLiteral(
             "Your password is too weak: Password should contain at least one character of each: 0123456789.")},
        {"service fault", authError(500, "unexpected_failure", "Database error saving new user"),
         QStringLiteral("Something went wrong during sign-up. Please try again later.")},
        {"answer without a user", FakeResponse::json(200, "{}"),
         QStringLiteral("Something went wrong during sign-up. Please try again later.")},
    };
    openLoginScreen(student);
    click(QStringLiteral("loginSwitchModeButton"));
    type(QStringLiteral("loginEmailField"), QStringLiteral("asha@example.com"));
    type(QStringLiteral("loginPasswordField"), QStringLiteral("abc"));
    type(QStringLiteral("loginConfirmPasswordField"), QStringLiteral("abc"));
    for (const auto &c : cases) {
        signUpAnswer = c.answer;
        click(QStringLiteral("loginSubmitButton"));
        waitIdle();
        EXPECT_EQ(errorNote(), c.message) << c.label;
        EXPECT_EQ(card(), SignUpCard) << c.label << ": the sign-up card stays";
    }
    // Credentials given to sign-up are kept like those of a sign-in.
    ASSERT_TRUE(waitFor([&] { return storedString(prefs::loginEmail) == QStringLiteral("asha@example.com"); }));

    signUpAnswer.reset();
    click(QStringLiteral("loginSubmitButton"));
    waitIdle();
    EXPECT_EQ(errorNote(), QString());
    EXPECT_EQ(card(), ConfirmSignUpCard) << "the sign-up confirmation card opens";
    EXPECT_EQ(
        snackBar(QStringLiteral(
            "A verification email has been sent to asha@example.com. Please verify your email before logging in.")),
        green);
    EXPECT_EQ(
        text(QStringLiteral("confirmSignupIntroText")),
        QStringLiteral("A confirmation code was sent to your email. Please enter the code to confirm your account."));
}

TEST_F(LoginScreenTest, ConfirmingTheSignUpCodeCountsAndOpensTheMainScreenAndAWrongCodeIsToldTwice)
{
    openLoginScreen(student);
    click(QStringLiteral("loginSwitchModeButton"));
    type(QStringLiteral("loginEmailField"), QStringLiteral("asha@example.com"));
    type(QStringLiteral("loginPasswordField"), QStringLiteral("secret1"));
    type(QStringLiteral("loginConfirmPasswordField"), QStringLiteral("secret1"));
    click(QStringLiteral("loginSubmitButton"));
    ASSERT_TRUE(waitFor([&] { return card() == ConfirmSignUpCard; }));

    click(QStringLiteral("confirmSignupSubmitButton"));
    EXPECT_EQ(text(QStringLiteral("confirmationCodeFieldError")), QStringLiteral("Confirmation code is empty"));

    // Resend: an answer, then a refusal.
    click(QStringLiteral("resendCodeButton"));
    waitIdle();
    EXPECT_EQ(successNote(), QStringLiteral("A new email has been sent."));
    EXPECT_EQ(snackBar(QStringLiteral(
                  "A new verification email has been sent to asha@example.com. Please check your inbox.")),
              green);
    ASSERT_EQ(requestsTo(QStringLiteral("/auth/v1/resend")).size(), 1);
    EXPECT_EQ(bodyOf(requestsTo(QStringLiteral("/auth/v1/resend")).first()).value(QStringLiteral("type")).toString(),
              QStringLiteral("signup"));
    resendAnswer = authError(429, "over_email_send_rate_limit",
                             "For security purposes, you can only request this after 51 seconds.");
    click(QStringLiteral("resendCodeButton"));
    waitIdle();
    EXPECT_EQ(errorNote(), QStringLiteral("An error occurred while resending the verification email"));

    type(QStringLiteral("confirmationCodeField"), QStringLiteral("000000"));
    click(QStringLiteral("confirmSignupSubmitButton"));
    waitIdle();
    EXPECT_EQ(errorNote(), QStringLiteral("Invalid or expired token. Please request a new code."));
    EXPECT_EQ(snackBar(QStringLiteral("The verification code is invalid or has expired. Please request a new code.")),
              red);

    verifyAnswer = authError(500, "unexpected_failure", "boom");
    click(QStringLiteral("confirmSignupSubmitButton"));
    waitIdle();
    EXPECT_EQ(errorNote(), QStringLiteral("An error occurred"));
    verifyAnswer = FakeResponse::json(200, sessionJson(QStringLiteral("asha@example.com"), false));
    click(QStringLiteral("confirmSignupSubmitButton"));
    waitIdle();
    EXPECT_EQ(errorNote(), QStringLiteral("Email confirmation failed. Please try again."));
    EXPECT_TRUE(counts.empty());
    await(app.client().auth().signOut());

    verifyAnswer.reset();
    type(QStringLiteral("confirmationCodeField"), rightCode);
    click(QStringLiteral("confirmSignupSubmitButton"));
    ASSERT_TRUE(waitFor([&] { return app.navigator().currentPage() == QStringLiteral("StudentMainScreen"); }));
    EXPECT_EQ(app.navigator().pages(), QStringList{QStringLiteral("StudentMainScreen")});
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_EQ(counts[0].feature, QStringLiteral("login"));
    EXPECT_EQ(counts[1].feature, QStringLiteral("app_launch"));
    EXPECT_EQ(counts[0].uid, uid);
    EXPECT_EQ(counts[0].htno, htno);
    const QJsonObject verified = bodyOf(requestsTo(QStringLiteral("/auth/v1/verify")).last());
    EXPECT_EQ(verified.value(QStringLiteral("type")).toString(), QStringLiteral("signup"));
    EXPECT_EQ(verified.value(QStringLiteral("token")).toString(), rightCode);
}

TEST_F(LoginScreenTest, RecoveryAsksForTheResetMailWithTheAppsLinkThenSetsTheNewPassword)
{
    openLoginScreen(otherUser);
    type(QStringLiteral("loginEmailField"), QStringLiteral("asha@example.com"));
    click(QStringLiteral("loginForgotPasswordButton"));
    ASSERT_EQ(card(), RecoverCard);
    EXPECT_EQ(text(QStringLiteral("recoverIntroText")), QStringLiteral("Reset your password here"));
    EXPECT_EQ(text(QStringLiteral("recoverDescriptionText")),
              QStringLiteral("We will send a password recovery code to your email."));
    EXPECT_EQ(text(QStringLiteral("recoverEmailFieldInput")), QStringLiteral("asha@example.com"));
    click(QStringLiteral("recoverSubmitButton"));
    waitIdle();
    ASSERT_EQ(card(), ConfirmRecoverCard);
    EXPECT_EQ(successNote(), QStringLiteral("An email has been sent"));
    EXPECT_EQ(
        snackBar(QStringLiteral("A password reset email has been sent to asha@example.com. Please check your inbox.")),
        green);
    const QList<FakeRequest> recover = requestsTo(QStringLiteral("/auth/v1/recover"));
    ASSERT_EQ(recover.size(), 1);
    EXPECT_EQ(recover.first().query().queryItemValue(QStringLiteral("redirect_to"), QUrl::FullyDecoded),
              QStringLiteral("tallyra://reset-password"));

    const struct {
        const char *label;
        QString code;
        std::optional<FakeResponse> update;
        QString message;
    } failures[] = {
        {"wrong code", QStringLiteral("000000"), std::nullopt,
         QStringLiteral("Failed to update password. Please ensure the code is correct and your password is at least 6 "
                        "characters long.")},
        {"refused password", rightCode,
         authError(422, "weak_password", "Password should be at least 6 characters.", R"(["length"])"),
         QStringLiteral("Failed to update password. Please ensure the code is correct and your password is at least 6 "
                        "characters long.")},
        {"answer without the user", rightCode, FakeResponse::json(200, "{}"),
         QStringLiteral("Failed to update the password. Please try again.")},
    };
    type(QStringLiteral("newPasswordField"), QStringLiteral("newpass"));
    type(QStringLiteral("newPasswordConfirmationField"), QStringLiteral("newpass"));
    for (const auto &f : failures) {
        type(QStringLiteral("recoveryCodeField"), f.code);
        updateAnswer = f.update;
        click(QStringLiteral("confirmRecoverSubmitButton"));
        waitIdle();
        EXPECT_EQ(errorNote(), f.message) << f.label;
        EXPECT_EQ(card(), ConfirmRecoverCard) << f.label;
    }

    updateAnswer.reset();
    type(QStringLiteral("recoveryCodeField"), rightCode);
    click(QStringLiteral("confirmRecoverSubmitButton"));
    waitIdle();
    EXPECT_EQ(card(), SignInCard) << "back to sign-in";
    EXPECT_EQ(successNote(), QStringLiteral("Password recovered."));
    EXPECT_EQ(snackBar(QStringLiteral("Your password has been updated successfully.")), green);
    const QList<FakeRequest> updates = requestsTo(QStringLiteral("/auth/v1/user"));
    ASSERT_FALSE(updates.isEmpty());
    EXPECT_EQ(bodyOf(updates.last()).value(QStringLiteral("password")).toString(), QStringLiteral("newpass"));
    EXPECT_EQ(app.navigator().currentPage(), QStringLiteral("LoginScreen")) << "recovery alone opens no main screen";
    EXPECT_TRUE(counts.empty());
}

// With TALLYRA_SCREENSHOT_DIR set to a folder (run under xvfb-run for true rendering): the window with each
// card of the form and the notices on it.
// A step that shows a snack bar and a note of the form (the resent code, a wrong code) leaves both
// readable: the bar rests on the window's bottom edge and the form scrolls its note up above it.
TEST_F(LoginScreenTest, TheFormsNotesStayInSightAboveTheSnackBars)
{
    openLoginScreen(student);
    click(QStringLiteral("loginSwitchModeButton"));
    type(QStringLiteral("loginEmailField"), QStringLiteral("asha@example.com"));
    type(QStringLiteral("loginPasswordField"), QStringLiteral("secret1"));
    type(QStringLiteral("loginConfirmPasswordField"), QStringLiteral("secret1"));
    click(QStringLiteral("loginSubmitButton"));
    ASSERT_TRUE(waitFor([&] { return card() == ConfirmSignUpCard; }));

    const auto expectNoteAboveBar = [&](const QString &note, const QString &bar) {
        SCOPED_TRACE(note.toStdString());
        ASSERT_TRUE(waitFor([&] {
            return app.notices().showing() && app.notices().current().value(QStringLiteral("text")).toString() == bar;
        }));
        QQuickItem *barItem = item(QStringLiteral("noticePlainBar"));
        QQuickItem *noteItem = item(note);
        ASSERT_TRUE(barItem && noteItem && noteItem->isVisible());
        const auto sceneRect = [](QQuickItem *at) {
            return at->mapRectToScene(QRectF(0, 0, at->width(), at->height()));
        };
        const qreal windowHeight = app.view->height();
        EXPECT_TRUE(waitFor([&] { return qAbs(sceneRect(barItem).bottom() - windowHeight) < 0.5; }))
            << "the bar stops " << windowHeight - sceneRect(barItem).bottom() << " above the bottom";
        EXPECT_TRUE(waitFor([&] { return sceneRect(noteItem).bottom() <= sceneRect(barItem).top(); }))
            << "the bar covers the note";
        QQuickItem *form = item(QStringLiteral("loginForm"));
        EXPECT_GE(sceneRect(noteItem).top(), sceneRect(form).top()) << "the note went out of sight above";
    };

    click(QStringLiteral("resendCodeButton"));
    waitIdle();
    expectNoteAboveBar(QStringLiteral("loginFormSuccessNote"),
                       QStringLiteral("A new verification email has been sent to asha@example.com. "
                                      "Please check your inbox."));

    type(QStringLiteral("confirmationCodeField"), QStringLiteral("000000"));
    click(QStringLiteral("confirmSignupSubmitButton"));
    waitIdle();
    expectNoteAboveBar(QStringLiteral("loginFormErrorNote"),
                       QStringLiteral("The verification code is invalid or has expired. Please request a new code."));
}

// Changing cards, the card going out has faded away before the next one shows: their texts are never
// on screen together.
TEST_F(LoginScreenTest, ChangingCardsNeverShowsTwoAtOnce)
{
    openLoginScreen(otherUser);
    QQuickItem *signIn = item(QStringLiteral("loginSubmitButton"))->parentItem();
    QQuickItem *recover = item(QStringLiteral("recoverSubmitButton"))->parentItem();
    const auto bothShown = [&] { return signIn->opacity() > 0.01 && recover->opacity() > 0.01; };
    const auto watch = [&](QQuickItem *arriving) {
        bool overlapped = false;
        waitFor(
            [&] {
                overlapped = overlapped || bothShown();
                return arriving->opacity() == 1.0;
            },
            std::chrono::seconds(3));
        EXPECT_EQ(arriving->opacity(), 1.0);
        EXPECT_FALSE(overlapped) << "two cards were seen at once";
    };
    click(QStringLiteral("loginForgotPasswordButton"));
    watch(recover);
    click(QStringLiteral("recoverBackButton"));
    watch(signIn);
}

// The header's bolt draws every time the screen opens, with the onboarding's animations before it.
TEST_F(LoginScreenTest, TheHeadersBoltIsDrawnOnEveryStart)
{
    for (int start = 0; start < 3; ++start) {
        SCOPED_TRACE(start);
        openLoginScreen(start % 2 ? student : otherUser);
        QQuickItem *bolt = item(QStringLiteral("loginBoltAnimation"));
        ASSERT_TRUE(bolt);
        const QRect box = bolt->mapRectToScene(QRectF(0, 0, bolt->width(), bolt->height())).toAlignedRect();
        EXPECT_TRUE(waitFor([&] {
            const QImage drawn = app.view->grabWindow().copy(box);
            for (int y = 0; y < drawn.height(); y += 2)
                for (int x = 0; x < drawn.width(); x += 2)
                    if (drawn.pixelColor(x, y) == QColor(0xFF23C062))
                        return true;
            return false;
        })) << "no bolt in its 80 x 80 box";
    }
}

TEST_F(LoginScreenTest, Screenshots)
{
    const QString folder = qEnvironmentVariable("TALLYRA_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "set TALLYRA_SCREENSHOT_DIR to a folder to take the screenshots";
    QDir().mkpath(folder);
    const auto open = [&](const LoginInputs &inputs) { openLoginScreen(inputs); };
    const auto shoot = [&](const char *name) {
        LoginScreenDriver::settle(900);
        app.view->grabWindow().save(folder + QStringLiteral("/") + QLatin1String(name) + QStringLiteral(".png"));
    };

    open(student);
    type(QStringLiteral("loginEmailField"), QStringLiteral("asha@example.com"));
    type(QStringLiteral("loginPasswordField"), QStringLiteral("secret1"));
    item(QStringLiteral("loginPasswordFieldInput"))->setFocus(false);
    ASSERT_TRUE(waitFor([&] { return app.notices().showing(); }));
    shoot("login_sign_in");

    app.notices().clear();
    click(QStringLiteral("loginSwitchModeButton"));
    type(QStringLiteral("loginConfirmPasswordField"), QStringLiteral("secret2"));
    click(QStringLiteral("loginSubmitButton"));
    shoot("login_sign_up");

    type(QStringLiteral("loginConfirmPasswordField"), QStringLiteral("secret1"));
    click(QStringLiteral("loginSubmitButton"));
    waitIdle();
    ASSERT_EQ(card(), ConfirmSignUpCard);
    shoot("login_confirm_sign_up");

    open(otherUser);
    app.notices().clear();
    type(QStringLiteral("loginEmailField"), QStringLiteral("asha@example.com"));
    type(QStringLiteral("loginPasswordField"), QStringLiteral("wrong-pass"));
    click(QStringLiteral("loginSubmitButton"));
    waitIdle();
    shoot("login_sign_in_other_user_error");

    click(QStringLiteral("loginForgotPasswordButton"));
    shoot("login_recovery");

    click(QStringLiteral("recoverSubmitButton"));
    waitIdle();
    ASSERT_EQ(card(), ConfirmRecoverCard);
    shoot("login_confirm_recovery");
}
