#include "backend/auth_types.h"
#include "backend/backend_error.h"
#include "backend/pkce.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace tallyra;

TEST(AuthErrors, BothBodyShapesOfTheAuthServiceAndTheOAuthOne)
{
    const struct {
        const char *label;
        int status;
        const char *body;
        QHash<QByteArray, QByteArray> headers;
        const char *code;
        const char *message;
    } cases[] = {
        {"current shape",
         400,
         R"({"code":"invalid_credentials","message":"Invalid login credentials"})",
         {},
         "invalid_credentials",
         "Invalid login credentials"},
        {"original shape",
         422,
         R"({"code":422,"error_code":"user_already_exists","msg":"User already registered"})",
         {},
         "user_already_exists",
         "User already registered"},
        {"OAuth shape",
         400,
         R"({"error":"invalid_grant","error_description":"Invalid Refresh Token: Already Used"})",
         {},
         "invalid_grant",
         "Invalid Refresh Token: Already Used"},
        {"code only in the header",
         403,
         R"({"message":"Token has expired or is invalid"})",
         {{"x-sb-error-code", "otp_expired"}},
         "otp_expired",
         "Token has expired or is invalid"},
        {"not JSON", 502, "<html>Bad gateway</html>", {}, "", "<html>Bad gateway</html>"},
        {"empty", 503, "", {}, "", "The server answered with status 503"},
    };
    for (const auto &c : cases) {
        const AuthError error = AuthError::fromHttpResponse(c.status, c.body, c.headers);
        EXPECT_EQ(error.status(), c.status) << c.label;
        EXPECT_EQ(error.code(), QString::fromUtf8(c.code)) << c.label;
        EXPECT_EQ(error.message(), QString::fromUtf8(c.message)) << c.label;
        EXPECT_TRUE(error.isHttp()) << c.label;
    }
}

TEST(AuthErrors, TheQuestionsTheAccountScreensAsk)
{
    const AuthError registered =
        AuthError::fromHttpResponse(422, R"({"code":"user_already_exists","message":"User already registered"})");
    EXPECT_TRUE(registered.isAlreadyRegistered());
    EXPECT_TRUE(AuthError::fromHttpResponse(422, R"({"code":"email_exists","message":"x"})").isAlreadyRegistered());
    EXPECT_TRUE(AuthError::fromHttpResponse(400, R"({"msg":"User already registered"})").isAlreadyRegistered())
        << "recognised by its words alone";
    EXPECT_FALSE(registered.isInvalidCredentials());

    EXPECT_TRUE(
        AuthError::fromHttpResponse(400, R"({"code":"invalid_credentials","message":"Invalid login credentials"})")
            .isInvalidCredentials());
    EXPECT_TRUE(
        AuthError::fromHttpResponse(403, R"({"code":"otp_expired","message":"Token has expired or is invalid"})")
            .isInvalidOrExpiredCode());
    EXPECT_TRUE(AuthError::fromHttpResponse(400, R"({"code":"email_not_confirmed","message":"Email not confirmed"})")
                    .isEmailNotConfirmed());
    EXPECT_TRUE(
        AuthError::fromHttpResponse(429, R"({"code":"over_email_send_rate_limit","message":"x"})").isRateLimited());
    EXPECT_TRUE(AuthError::fromHttpResponse(422, R"({"code":"same_password","message":"x"})").isSamePassword());

    const AuthError weak = AuthError::fromHttpResponse(
        422,
        R"({"code":"weak_password","message":"Password should be at least 6 characters.","weak_password":{"reasons":["length"]}})");
    EXPECT_TRUE(weak.isWeakPassword());
    EXPECT_EQ(weak.minimumPasswordLength(), 6);
    EXPECT_EQ(weak.weakPasswordReasons(), QStringList{"length"});
    EXPECT_FALSE(registered.minimumPasswordLength());
}

TEST(AuthErrors, ErrorsOfProceduresAndFunctionsKeepStatusCodeAndWords)
{
    const BackendError missing = BackendError::fromHttpResponse(
        404,
        R"({"code":"PGRST202","details":"Searched for the function public.fetch_yx","hint":null,"message":"Could not find the function public.fetch_yx without parameters in the schema cache"})");
    EXPECT_EQ(missing.status(), 404);
    EXPECT_EQ(missing.code(), "PGRST202");
    EXPECT_TRUE(missing.message().startsWith("Could not find the function"));
    EXPECT_EQ(missing.details(), "Searched for the function public.fetch_yx");
    EXPECT_TRUE(missing.hint().isEmpty());
    EXPECT_EQ(QString::fromUtf8(missing.what()), missing.toString());
    EXPECT_TRUE(missing.toString().endsWith("(status 404, code PGRST202)"));

    const BackendError gateway =
        BackendError::fromHttpResponse(401, R"({"message":"Invalid API key","hint":"Double check"})");
    EXPECT_EQ(gateway.message(), "Invalid API key");
    const BackendError function = BackendError::fromHttpResponse(401, R"({"code":401,"message":"Invalid JWT"})");
    EXPECT_EQ(function.code(), "401");
    EXPECT_EQ(function.body(), R"({"code":401,"message":"Invalid JWT"})");
    const BackendError huge = BackendError::fromHttpResponse(500, QByteArray(100000, 'x'));
    EXPECT_LT(huge.message().size(), 600) << "a runaway error page is cut for the log";
    EXPECT_EQ(huge.body().size(), 100000);
}

TEST(AuthPkce, VerifierAndChallenge)
{
    // The expected challenge was computed apart from this code (Python's hashlib and base64).
    EXPECT_EQ(pkce::codeChallenge("dBjftJeZ4CVP-mJ92K9qzJLdsqY5whnBJ9XfEY8rlOo"),
              "TM0SWmnY2QznbUDQFPxu1b2LSGOFcmpujC88ZWNHaZI");
    const QString first = pkce::generateCodeVerifier();
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{112}$").match(first).hasMatch()) << first.toStdString();
    EXPECT_NE(first, pkce::generateCodeVerifier());
    EXPECT_EQ(pkce::codeChallenge(first).size(), 43);
}

TEST(AuthSessionJson, StoredSessionsNeedTokensExpiryAndUser)
{
    const char *user =
        R"({"id":"0b7f3c1e-1111-4222-8333-444455556666","email":"asha@example.com","email_confirmed_at":"2024-05-01T12:34:56.123456Z",
        "identities":[{"identity_id":"9","id":"0b7f","user_id":"0b7f","provider":"email","email":"asha@example.com"}],
        "user_metadata":{"avatar_url":"https://img.example/a.png"},"app_metadata":{"provider":"email"}})";
    const auto session = Session::fromJson(
        JsonValue::parse(
            QByteArray(
                R"({"access_token":"a.b.c","token_type":"bearer","expires_in":3600,"refresh_token":"r1","user":)")
            + user + "}"),
        1000);
    ASSERT_TRUE(session);
    EXPECT_EQ(session->expiresAt, 4600) << "filled from expires_in";
    EXPECT_EQ(JsonValue::parse(session->toStoredJson())["expires_at"].toInteger(), 4600) << "and stored with it";
    EXPECT_EQ(session->user.id, "0b7f3c1e-1111-4222-8333-444455556666");
    EXPECT_TRUE(session->user.isEmailConfirmed());
    EXPECT_EQ(session->user.emailConfirmedTime().toSecsSinceEpoch(), 1714566896);
    EXPECT_EQ(session->user.avatarUrl(), "https://img.example/a.png");
    ASSERT_EQ(session->user.identities.size(), 1);
    EXPECT_EQ(session->user.identities[0].provider, "email");

    for (const char *bad :
         {R"({"refresh_token":"r","expires_at":5,"user":{"id":"u"}})",
          R"({"access_token":"a","expires_at":5,"user":{"id":"u"}})",
          R"({"access_token":"a","refresh_token":"r","user":{"id":"u"}})",
          R"({"access_token":"a","refresh_token":"r","expires_at":5})",
          R"({"access_token":"","refresh_token":"r","expires_at":5,"user":{"id":"u"}})", "[]", "null"}) {
        EXPECT_FALSE(Session::fromJson(JsonValue::parse(std::string_view(bad)), 1000)) << bad;
    }
    const auto unconfirmed =
        User::fromJson(JsonValue::parse(std::string_view(R"({"id":"u","identities":[],"user_metadata":{}})")));
    ASSERT_TRUE(unconfirmed);
    EXPECT_FALSE(unconfirmed->isEmailConfirmed());
    EXPECT_FALSE(unconfirmed->avatarUrl());
    EXPECT_TRUE((SignUpResult{unconfirmed, std::nullopt}.isAlreadyRegistered()));
}
