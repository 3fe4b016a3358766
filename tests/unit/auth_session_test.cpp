// The session's life in the auth client — stored, restored, refreshed, handed to requests, ended — against
// a stand-in auth service, so each turn of it can be forced.
#include "backend/auth_client.h"
#include "backend/backend_client.h"
#include "core/channels.h"
#include "core/plugin_registry.h"
#include "fake_http_server.h"
#include "plugins/preferences_plugin.h"
#include "state/preference_keys.h"
#include "state/preferences_store.h"
#include "test_plugins.h"
#include "test_support.h"

#include <QDateTime>
#include <QFile>
#include <gtest/gtest.h>

using namespace tallyra;
using tallyra::test::await;
using tallyra::test::FakeHttpServer;
using tallyra::test::FakeRequest;
using tallyra::test::FakeResponse;
using tallyra::test::registerAccountPlugins;
using tallyra::test::waitFor;

namespace {

const QString uid = QStringLiteral("0b7f3c1e-1111-4222-8333-444455556666");

QByteArray sessionJson(const QByteArray &access, const QByteArray &refresh, qint64 expiresAt)
{
    return R"({"access_token":")" + access + R"(","token_type":"bearer","expires_in":3600,"expires_at":)"
           + QByteArray::number(expiresAt) + R"(,"refresh_token":")" + refresh + R"(","user":{"id":")" + uid.toUtf8()
           + R"(","email":"asha@example.com","email_confirmed_at":"2024-05-01T12:00:00Z","identities":[{"id":"x","provider":"email"}],"user_metadata":{}}})";
}

qint64 inSeconds(qint64 seconds)
{
    return QDateTime::currentSecsSinceEpoch() + seconds;
}

class AuthSession : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerAccountPlugins(test::plugins());
        server.setHandler([this](const FakeRequest &request) { return answer(request); });
        config.url = server.url();
        config.anonKey = QStringLiteral("anon-key");
        config.timeouts.idle = std::chrono::seconds(2);
    }

    FakeResponse answer(const FakeRequest &request)
    {
        const QString path = request.path();
        const QString grant = request.query().queryItemValue(QStringLiteral("grant_type"));
        if (path == "/auth/v1/token" && grant == "refresh_token")
            return refreshAnswer;
        if (path == "/auth/v1/token" && grant == "password")
            return FakeResponse::json(200, sessionJson("access-signed-in", "refresh-signed-in", inSeconds(3600)));
        if (path == "/auth/v1/token" && grant == "pkce")
            return FakeResponse::json(200, sessionJson("access-from-link", "refresh-from-link", inSeconds(3600)));
        if (path == "/auth/v1/logout")
            return FakeResponse::json(500, R"({"code":"unexpected_failure","message":"down"})");
        return FakeResponse::json(200, "true");
    }

    void store(const QString &key, const QString &value)
    {
        PreferencesStore prefs = await(PreferencesStore::open(test::plugins()));
        await(prefs.setString(key, value));
    }

    std::optional<QString> stored(const QString &key)
    {
        return await(PreferencesStore::open(test::plugins())).getString(key);
    }

    QList<FakeRequest> requestsTo(const QString &path, const QString &grant = {})
    {
        QList<FakeRequest> found;
        for (const auto &request : server.requests()) {
            if (request.path() == path && (grant.isEmpty() || request.query().queryItemValue("grant_type") == grant))
                found.append(request);
        }
        return found;
    }

    // Records every event the client emits, from its first.
    void watch(AuthClient &auth)
    {
        QObject::connect(&auth, &AuthClient::authStateChanged, &auth,
                         [this](const AuthState &state) { events.push_back(state.event); });
    }

    FakeHttpServer server;
    BackendConfig config;
    FakeResponse refreshAnswer = FakeResponse::json(200, sessionJson("access-refreshed", "refresh-2", inSeconds(3600)));
    std::vector<AuthChangeEvent> events;
};

} // namespace

TEST_F(AuthSession, RestoredBeforeInitialisationEndsThenRefreshedAndSavedInTheBackground)
{
    const QString key = prefs::sessionKey(config.url);
    EXPECT_EQ(key, "sb-127-auth-token");
    store(key, QString::fromUtf8(sessionJson("access-stored", "refresh-1", inSeconds(3600))));
    BackendClient client(config, tallyra::test::programPlugins());
    watch(client.auth());
    await(client.initialize());
    ASSERT_TRUE(client.auth().currentSession());
    EXPECT_EQ(client.auth().currentUser()->id, uid);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), AuthChangeEvent::InitialSession);

    ASSERT_TRUE(waitFor([&] { return client.auth().currentSession()->accessToken == "access-refreshed"; }));
    EXPECT_EQ(events.back(), AuthChangeEvent::TokenRefreshed);
    const auto refreshes = requestsTo("/auth/v1/token", "refresh_token");
    ASSERT_EQ(refreshes.size(), 1);
    EXPECT_EQ(refreshes[0].body, R"({"refresh_token":"refresh-1"})");
    EXPECT_EQ(refreshes[0].header("apikey"), "anon-key");
    ASSERT_TRUE(waitFor([&] { return stored(key).value_or(QString()).contains("refresh-2"); }));

    // Requests now carry the user's token.
    await(client.rpc(rpc::check_x_real(uid)));
    EXPECT_EQ(server.requests().last().header("authorization"), "Bearer access-refreshed");
}

TEST_F(AuthSession, AnUnreadableStoredSessionCountsAsNoneAndIsRemoved)
{
    const QString key = prefs::sessionKey(config.url);
    for (const char *corrupt : {"{not json", R"({"access_token":"a","expires_at":1})", "[]", ""}) {
        store(key, QString::fromUtf8(corrupt));
        BackendClient client(config, tallyra::test::programPlugins());
        await(client.initialize());
        EXPECT_FALSE(client.auth().currentSession()) << corrupt;
        EXPECT_FALSE(stored(key)) << corrupt;
        EXPECT_EQ(client.auth().currentState().event, AuthChangeEvent::InitialSession) << corrupt;
    }
    EXPECT_TRUE(requestsTo("/auth/v1/token").isEmpty());
}

TEST_F(AuthSession, AFailedRefreshKeepsTheSessionUntilTheServiceRefusesAnExpiredOne)
{
    const QString key = prefs::sessionKey(config.url);
    const struct {
        const char *label;
        FakeResponse answer;
        qint64 expiresAt;
        bool kept;
    } cases[] = {
        {"server fault", FakeResponse::json(500, R"({"code":"unexpected_failure","message":"x"})"), inSeconds(3600),
         true},
        {"no answer", FakeResponse::never(), inSeconds(3600), true},
        {"refused, token still valid",
         FakeResponse::json(
             400, R"({"code":"refresh_token_not_found","message":"Invalid Refresh Token: Refresh Token Not Found"})"),
         inSeconds(3600), true},
        {"refused, token ended",
         FakeResponse::json(
             400, R"({"code":"refresh_token_not_found","message":"Invalid Refresh Token: Refresh Token Not Found"})"),
         inSeconds(-10), false},
    };
    for (const auto &c : cases) {
        refreshAnswer = c.answer;
        events.clear();
        server.clearRequests();
        store(key, QString::fromUtf8(sessionJson("access-stored", "refresh-1", c.expiresAt)));
        BackendClient client(config, tallyra::test::programPlugins());
        watch(client.auth());
        await(client.initialize());
        ASSERT_TRUE(client.auth().currentSession()) << c.label;
        try {
            await(client.auth().refreshSession(), std::chrono::seconds(10));
            ADD_FAILURE() << c.label << ": the refresh should have failed";
        } catch (const AuthError &) {
        }
        EXPECT_EQ(client.auth().currentSession().has_value(), c.kept) << c.label;
        EXPECT_EQ(stored(key).has_value(), c.kept) << c.label;
        EXPECT_EQ(events.back() == AuthChangeEvent::SignedOut, !c.kept) << c.label;
    }
}

TEST_F(AuthSession, SignInIsSavedAnnouncedAndDeliveredAtOnceToLateSubscribers)
{
    BackendClient client(config, tallyra::test::programPlugins());
    await(client.initialize());
    const Session session = await(client.auth().signInWithPassword("asha@example.com", "secret-1"));
    EXPECT_EQ(session.accessToken, "access-signed-in");
    const auto signIns = requestsTo("/auth/v1/token", "password");
    ASSERT_EQ(signIns.size(), 1);
    EXPECT_EQ(signIns[0].body, R"({"email":"asha@example.com","password":"secret-1"})");
    EXPECT_TRUE(stored(prefs::sessionKey(config.url)).value_or(QString()).contains("access-signed-in"));

    // A subscriber arriving after the sign-in hears of it right away, with the session.
    QObject context;
    std::vector<AuthState> heard;
    client.auth().onAuthStateChange(&context, [&](const AuthState &state) { heard.push_back(state); });
    ASSERT_TRUE(waitFor([&] { return !heard.empty(); }));
    EXPECT_EQ(heard[0].event, AuthChangeEvent::SignedIn);
    ASSERT_TRUE(heard[0].session);
    EXPECT_EQ(heard[0].session->user.id, uid);

    await(client.rpc(rpc::fetch_yc()));
    EXPECT_EQ(server.requests().last().header("authorization"), "Bearer access-signed-in");
}

TEST_F(AuthSession, ACallCloseToTheTokensEndWaitsForTheRefreshFirst)
{
    store(prefs::sessionKey(config.url), QString::fromUtf8(sessionJson("access-ending", "refresh-1", inSeconds(30))));
    refreshAnswer = FakeResponse::json(200, sessionJson("access-refreshed", "refresh-2", inSeconds(3600)));
    BackendClient client(config, tallyra::test::programPlugins());
    await(client.initialize());
    await(client.rpc(rpc::fetch_yc()));
    EXPECT_EQ(server.requests().last().header("authorization"), "Bearer access-refreshed");
    EXPECT_EQ(requestsTo("/auth/v1/token", "refresh_token").size(), 1)
        << "the background refresh and the call share one";
}

TEST_F(AuthSession, ARecoveryLinkIsExchangedWithTheStoredVerifier)
{
    store(prefs::codeVerifier, QStringLiteral("verifier-123/recovery"));
    BackendClient client(config, tallyra::test::programPlugins());
    await(client.initialize());
    watch(client.auth());
    test::plugins().sendEvent(channels::appLinkEvents, QStringLiteral("tallyra://reset-password?code=abc-456"));
    ASSERT_TRUE(waitFor([&] { return client.auth().currentSession().has_value(); }));
    const auto exchanges = requestsTo("/auth/v1/token", "pkce");
    ASSERT_EQ(exchanges.size(), 1);
    EXPECT_EQ(exchanges[0].body, R"({"auth_code":"abc-456","code_verifier":"verifier-123"})");
    ASSERT_TRUE(waitFor([&] { return !events.empty(); }));
    EXPECT_EQ(events.back(), AuthChangeEvent::PasswordRecovery);
    EXPECT_FALSE(stored(prefs::codeVerifier)) << "a verifier serves one exchange";

    // Links of other kinds are left alone.
    server.clearRequests();
    test::plugins().sendEvent(channels::appLinkEvents, QStringLiteral("https://example.com/?code=zzz"));
    test::plugins().sendEvent(channels::appLinkEvents, QStringLiteral("tallyra://reset-password?error=access_denied"));
    waitFor([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(AuthSession, SignOutEndsTheSessionHereEvenWhenTheServiceFails)
{
    const QString key = prefs::sessionKey(config.url);
    store(key, QString::fromUtf8(sessionJson("access-stored", "refresh-1", inSeconds(3600))));
    store(prefs::codeVerifier, QStringLiteral("verifier-1"));
    BackendClient client(config, tallyra::test::programPlugins());
    await(client.initialize());
    watch(client.auth());
    await(client.auth().signOut());
    EXPECT_FALSE(client.auth().currentSession());
    EXPECT_FALSE(stored(key));
    EXPECT_FALSE(stored(prefs::codeVerifier));
    EXPECT_EQ(events.back(), AuthChangeEvent::SignedOut);
    ASSERT_TRUE(waitFor([&] { return !requestsTo("/auth/v1/logout").isEmpty(); }));
    EXPECT_EQ(requestsTo("/auth/v1/logout")[0].header("authorization"), "Bearer access-stored");
    await(client.rpc(rpc::fetch_yc()));
    EXPECT_EQ(server.requests().last().header("authorization"), "Bearer anon-key");
}
