// The account flows of the auth client against the local stack's auth service, with the codes and links
// it mails read from the mailbox folder.
#include "backend/auth_client.h"
#include "stack_support.h"
#include "state/preference_keys.h"
#include "state/preferences_store.h"

#include <QUrlQuery>

using namespace tallyra;
using namespace tallyra::test::stack;
using tallyra::test::await;
using tallyra::test::registerAccountPlugins;
using tallyra::test::waitFor;

namespace {

template <typename T>
std::optional<AuthError> authFailure(QCoro::Task<T> task)
{
    try {
        await(std::move(task));
    } catch (const AuthError &error) {
        return error;
    }
    return std::nullopt;
}

std::optional<QString> stored(const QString &key)
{
    return await(PreferencesStore::open(test::plugins())).getString(key);
}

class AuthFlows : public ::testing::Test {
protected:
    void SetUp() override { registerAccountPlugins(test::plugins()); }

    void record(AuthClient &auth)
    {
        QObject::connect(&auth, &AuthClient::authStateChanged, &auth,
                         [this](const AuthState &state) { events.push_back(state.event); });
    }

    std::vector<AuthChangeEvent> events;
};

} // namespace

TEST_F(AuthFlows, SignUpWithTheMailedCodeThenRestoreAndRefresh)
{
    const QString email = uniqueEmail("signup");
    BackendClient client(config(), tallyra::test::programPlugins());
    await(client.initialize());
    record(client.auth());

    const SignUpResult signUp = await(client.auth().signUp(email, QStringLiteral("first-pass-1")));
    ASSERT_TRUE(signUp.user);
    EXPECT_FALSE(signUp.session) << "the address must be confirmed first";
    EXPECT_FALSE(signUp.isAlreadyRegistered());
    EXPECT_FALSE(signUp.user->isEmailConfirmed());
    EXPECT_EQ(stored(prefs::codeVerifier).value_or(QString()).size(), 112)
        << "the PKCE verifier waits in the preferences";

    EXPECT_TRUE(authFailure(client.auth().verifyOtp(email, QStringLiteral("000000"), OtpType::SignUp))
                    ->isInvalidOrExpiredCode())
        << "a wrong code";
    const QString code = mailedCode(email, QStringLiteral("signup"));
    ASSERT_EQ(code.size(), 6);
    const Session session = await(client.auth().verifyOtp(email, code, OtpType::SignUp));
    ASSERT_TRUE(client.auth().currentUser());
    EXPECT_TRUE(client.auth().currentUser()->isEmailConfirmed());
    EXPECT_EQ(client.auth().currentUser()->email, email);
    EXPECT_FALSE(client.auth().currentUser()->identities.isEmpty());
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), AuthChangeEvent::SignedIn);
    const QString key = prefs::sessionKey(config().url);
    EXPECT_TRUE(stored(key).value_or(QString()).contains(session.refreshToken)) << "saved under " << key.toStdString();

    // A new client instance (the next start of the app) finds the session, then refreshes it.
    BackendClient next(config(), tallyra::test::programPlugins());
    std::vector<AuthChangeEvent> nextEvents;
    QObject::connect(&next.auth(), &AuthClient::authStateChanged, &next,
                     [&](const AuthState &state) { nextEvents.push_back(state.event); });
    await(next.initialize());
    ASSERT_TRUE(next.auth().currentSession());
    EXPECT_EQ(next.auth().currentUser()->id, session.user.id);
    ASSERT_TRUE(waitFor([&] { return !nextEvents.empty() && nextEvents.back() == AuthChangeEvent::TokenRefreshed; }));
    const Session refreshed = *next.auth().currentSession();
    EXPECT_NE(refreshed.refreshToken, session.refreshToken);
    EXPECT_TRUE(stored(key).value_or(QString()).contains(refreshed.refreshToken));
    // The refreshed token works for a procedure that needs the signed-in user.
    EXPECT_TRUE(await(next.rpc(rpc::check_x_real(refreshed.user.id))).isBool());

    // Sign-up again with the confirmed address, once the mail interval is over (it holds for every
    // address): the service hides it behind a user without identities.
    sql(QStringLiteral(
            "update auth.mail_requests set requested_at = now() - interval '1 hour' where email = lower('%1')")
            .arg(email));
    const SignUpResult again = await(next.auth().signUp(email, QStringLiteral("other-pass-2")));
    EXPECT_TRUE(again.isAlreadyRegistered());
    EXPECT_FALSE(again.session);

    await(next.auth().signOut());
    EXPECT_FALSE(next.auth().currentSession());
    EXPECT_FALSE(stored(key));
    EXPECT_FALSE(stored(prefs::codeVerifier));
    // The refresh token is revoked at the service too.
    ASSERT_TRUE(waitFor(
        [&] {
            return sql(QStringLiteral(
                           "select count(*) from auth.refresh_tokens r join auth.users u on u.id = r.user_id "
                           "where u.email = '%1' and not r.revoked")
                           .arg(email))
                   == QLatin1String("0");
        },
        std::chrono::seconds(10)));
}

TEST_F(AuthFlows, WrongPasswordAndTheQuestionsAboutIt)
{
    const QString email = uniqueEmail("wrongpass");
    createConfirmedUser(email, QStringLiteral("right-pass-1"));
    BackendClient client(config(), tallyra::test::programPlugins());
    await(client.initialize());
    const auto wrong = authFailure(client.auth().signInWithPassword(email, QStringLiteral("wrong-pass-1")));
    ASSERT_TRUE(wrong);
    EXPECT_TRUE(wrong->isInvalidCredentials()) << wrong->toString().toStdString();
    EXPECT_EQ(wrong->status(), 400);
    const auto unknown =
        authFailure(client.auth().signInWithPassword(uniqueEmail("nobody"), QStringLiteral("whatever-1")));
    ASSERT_TRUE(unknown);
    EXPECT_TRUE(unknown->isInvalidCredentials()) << "an unknown address looks the same";
    EXPECT_FALSE(client.auth().currentSession());

    const auto weak = authFailure(client.auth().signUp(uniqueEmail("weak"), QStringLiteral("abc")));
    ASSERT_TRUE(weak);
    EXPECT_TRUE(weak->isWeakPassword()) << weak->toString().toStdString();
    EXPECT_EQ(weak->minimumPasswordLength(), 6);

    // Asking for the code again right away is refused for a while; a typed error says so.
    const QString pending = uniqueEmail("resend");
    await(client.auth().signUp(pending, QStringLiteral("pending-pass-1")));
    const auto tooSoon = authFailure(client.auth().resendSignUpCode(pending));
    ASSERT_TRUE(tooSoon);
    EXPECT_TRUE(tooSoon->isRateLimited()) << tooSoon->toString().toStdString();
    // An unknown address gets the same quiet success as a known one.
    await(client.auth().resendSignUpCode(uniqueEmail("unknown")));
}

TEST_F(AuthFlows, RecoveryCodeThenNewPasswordThenSignInWithIt)
{
    const QString email = uniqueEmail("recover");
    createConfirmedUser(email, QStringLiteral("old-pass-1"));
    BackendClient client(config(), tallyra::test::programPlugins());
    await(client.initialize());
    record(client.auth());
    await(client.auth().resetPasswordForEmail(email));
    EXPECT_TRUE(stored(prefs::codeVerifier).value_or(QString()).endsWith("/recovery"));
    const QHash<QString, QString> mailed = mail(email, QStringLiteral("recovery"));
    EXPECT_TRUE(mailed.value(QStringLiteral("X-Tallyra-Link"))
                    .contains(QUrl::toPercentEncoding(QStringLiteral("tallyra://reset-password")))
                || mailed.value(QStringLiteral("X-Tallyra-Link")).contains(QStringLiteral("tallyra://reset-password")))
        << mailed.value(QStringLiteral("X-Tallyra-Link")).toStdString();

    await(client.auth().verifyOtp(email, mailed.value(QStringLiteral("X-Tallyra-Code")), OtpType::Recovery));
    EXPECT_EQ(events.back(), AuthChangeEvent::PasswordRecovery);
    const auto same = authFailure(client.auth().updatePassword(QStringLiteral("old-pass-1")));
    ASSERT_TRUE(same);
    EXPECT_TRUE(same->isSamePassword()) << same->toString().toStdString();
    const User updated = await(client.auth().updatePassword(QStringLiteral("new-pass-2")));
    EXPECT_EQ(updated.email, email);
    EXPECT_EQ(events.back(), AuthChangeEvent::UserUpdated);
    await(client.auth().signOut());

    EXPECT_TRUE(
        authFailure(client.auth().signInWithPassword(email, QStringLiteral("old-pass-1")))->isInvalidCredentials());
    await(client.auth().signInWithPassword(email, QStringLiteral("new-pass-2")));
    EXPECT_EQ(client.auth().currentUser()->email, email);
}

TEST_F(AuthFlows, TheResetLinkReachesTheAppAndIsExchangedForARecoverySession)
{
    const QString email = uniqueEmail("link");
    createConfirmedUser(email, QStringLiteral("link-pass-1"));
    BackendClient client(config(), tallyra::test::programPlugins());
    await(client.initialize());
    record(client.auth());
    await(client.auth().resetPasswordForEmail(email));
    const QString link = mail(email, QStringLiteral("recovery")).value(QStringLiteral("X-Tallyra-Link"));
    ASSERT_FALSE(link.isEmpty());
    // The mail's link leads, through the auth service, to tallyra://reset-password?code=…, which the
    // deep-link plug-in hands over.
    const HttpAnswer followed = http("GET", link, {}, {});
    ASSERT_TRUE(followed.status == 302 || followed.status == 303)
        << followed.status << " " << followed.body.toStdString();
    const QString location = QString::fromUtf8(followed.headers.value("location"));
    ASSERT_TRUE(location.startsWith("tallyra://reset-password")) << location.toStdString();
    ASSERT_TRUE(QUrlQuery(QUrl(location)).hasQueryItem(QStringLiteral("code"))) << location.toStdString();
    test::plugins().sendEvent(channels::appLinkEvents, location);
    ASSERT_TRUE(waitFor([&] { return client.auth().currentSession().has_value(); }));
    ASSERT_TRUE(waitFor([&] { return !events.empty() && events.back() == AuthChangeEvent::PasswordRecovery; }));
    EXPECT_EQ(client.auth().currentUser()->email, email);
    EXPECT_FALSE(stored(prefs::codeVerifier)) << "removed after the exchange";
    await(client.auth().updatePassword(QStringLiteral("link-pass-2")));
}

TEST_F(AuthFlows, AlreadyRegisteredRefusedOutrightWhenTheServiceConfirmsAtOnce)
{
    // A service that confirms addresses without a mail answers a repeated sign-up with an error instead
    // of the user without identities.
    ExtraGateway autoconfirm({QStringLiteral("--autoconfirm")});
    if (autoconfirm.url().isEmpty())
        GTEST_SKIP() << "no second gateway could be started";
    BackendClient client(config(autoconfirm.url()), tallyra::test::programPlugins());
    await(client.initialize());
    const QString email = uniqueEmail("autoconfirm");
    const SignUpResult first = await(client.auth().signUp(email, QStringLiteral("auto-pass-1")));
    ASSERT_TRUE(first.session) << "confirmed at once, signed in";
    EXPECT_EQ(client.auth().currentState().event, AuthChangeEvent::SignedIn);
    const auto again = authFailure(client.auth().signUp(email, QStringLiteral("auto-pass-1")));
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->isAlreadyRegistered()) << again->toString().toStdString();
    EXPECT_EQ(again->status(), 422);
}

TEST_F(AuthFlows, AnExpiredCodeIsRefusedLikeAWrongOne)
{
    ExtraGateway shortCodes({QStringLiteral("--otp-expiry"), QStringLiteral("1")});
    if (shortCodes.url().isEmpty())
        GTEST_SKIP() << "no second gateway could be started";
    BackendClient client(config(shortCodes.url()), tallyra::test::programPlugins());
    await(client.initialize());
    const QString email = uniqueEmail("expired");
    await(client.auth().signUp(email, QStringLiteral("expired-pass-1")));
    const QString code = mailedCode(email, QStringLiteral("signup"), shortCodes.mailbox());
    ASSERT_EQ(code.size(), 6);
    waitFor([] { return false; }, std::chrono::milliseconds(2500));
    const auto expired = authFailure(client.auth().verifyOtp(email, code, OtpType::SignUp));
    ASSERT_TRUE(expired);
    EXPECT_TRUE(expired->isInvalidOrExpiredCode()) << expired->toString().toStdString();
    EXPECT_FALSE(client.auth().currentSession());
}
