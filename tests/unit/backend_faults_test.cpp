// The backend client against a server that fails in every way a real one can: each failure reaches the
// caller as a typed error, in bounded time, without a crash.
#include "backend/auth_client.h"
#include "backend/backend_client.h"
#include "core/plugin_registry.h"
#include "fake_http_server.h"
#include "test_support.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

using namespace tallyra;
using tallyra::test::await;
using tallyra::test::FakeHttpServer;
using tallyra::test::FakeResponse;

namespace {

constexpr auto idleBound = std::chrono::milliseconds(600);
constexpr auto totalBound = std::chrono::milliseconds(3000);

BackendConfig configFor(const QString &url)
{
    BackendConfig config;
    config.url = url + QStringLiteral("/");
    config.anonKey = QStringLiteral("anon-key");
    config.timeouts.idle = idleBound;
    config.timeouts.total = totalBound;
    return config;
}

template <typename T>
std::optional<BackendError> failureOf(QCoro::Task<T> task)
{
    try {
        await(std::move(task), std::chrono::seconds(15));
    } catch (const BackendError &error) {
        return error;
    }
    return std::nullopt;
}

} // namespace

TEST(BackendFaults, ProcedureCallCarriesTheKeysAndNamedParametersAndKeepsKeyOrder)
{
    FakeHttpServer server([](const auto &) { return FakeResponse::json(200, R"({"zeta":1,"alpha":[true,null]})"); });
    BackendClient client(configFor(server.url()), std::make_shared<PluginRegistry>());
    const JsonValue result = await(client.rpc(rpc::check_x_real(QStringLiteral("u-1"))));
    EXPECT_EQ(result.keys(), (QStringList{"zeta", "alpha"}));
    ASSERT_EQ(server.requests().size(), 1);
    const auto &request = server.requests().first();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path(), "/rest/v1/rpc/check_x_real");
    EXPECT_EQ(request.header("apikey"), "anon-key");
    EXPECT_EQ(request.header("authorization"), "Bearer anon-key") << "no session: the anonymous key is the bearer";
    EXPECT_EQ(request.header("content-profile"), "public");
    EXPECT_TRUE(request.header("content-type").startsWith("application/json"));
    EXPECT_EQ(request.body, R"({"uid":"u-1"})");

    await(client.rpc({QStringLiteral("fetch_yc")}));
    EXPECT_EQ(server.requests().last().body, "{}") << "a procedure without parameters gets an empty object";
}

TEST(BackendFaults, EveryFailureIsACleanTypedErrorWithinTheBound)
{
    using Kind = BackendError::Kind;
    FakeResponse truncated = FakeResponse::json(200, QByteArray(R"([")") + QByteArray(400, 'x') + R"("])");
    truncated.mode = FakeResponse::Mode::Truncate;
    truncated.sendBytes = 40;
    FakeResponse closed;
    closed.mode = FakeResponse::Mode::CloseAtOnce;
    const struct {
        const char *label;
        FakeResponse response;
        Kind kind;
        int status;
        const char *code;
        const char *message;
    } cases[] = {
        {"server fault",
         FakeResponse::json(500, R"({"code":"XX000","details":null,"hint":null,"message":"internal error"})"),
         Kind::Http, 500, "XX000", "internal error"},
        {"expired token",
         FakeResponse::json(401, R"({"code":"PGRST303","details":null,"hint":null,"message":"JWT expired"})"),
         Kind::Http, 401, "PGRST303", "JWT expired"},
        {"HTML error page", FakeResponse::json(503, "<html><body>Service Unavailable</body></html>"), Kind::Http, 503,
         "", "<html><body>Service Unavailable</body></html>"},
        {"malformed JSON", FakeResponse::json(200, R"({"students":[{"Htno":)"), Kind::Decode, 0, "", nullptr},
        {"truncated body", truncated, Kind::Network, 0, "", nullptr},
        {"connection closed without an answer", closed, Kind::Network, 0, "", nullptr},
        {"server that never answers", FakeResponse::never(), Kind::Timeout, 0, "", nullptr},
    };
    for (const auto &c : cases) {
        FakeHttpServer server([&](const auto &) { return c.response; });
        BackendClient client(configFor(server.url()), std::make_shared<PluginRegistry>());
        QElapsedTimer clock;
        clock.start();
        const auto failure = failureOf(client.rpc(rpc::fetch_ycd()));
        ASSERT_TRUE(failure) << c.label;
        EXPECT_EQ(failure->kind(), c.kind) << c.label << ": " << failure->toString().toStdString();
        EXPECT_EQ(failure->status(), c.status) << c.label;
        EXPECT_EQ(failure->code(), QString::fromUtf8(c.code)) << c.label;
        if (c.message)
            EXPECT_EQ(failure->message(), QString::fromUtf8(c.message)) << c.label;
        EXPECT_FALSE(failure->message().isEmpty()) << c.label;
        EXPECT_LT(clock.elapsed(), (idleBound + std::chrono::milliseconds(1500)).count()) << c.label;
    }

    BackendClient refused(configFor(FakeHttpServer::refusingUrl()), std::make_shared<PluginRegistry>());
    const auto failure = failureOf(refused.rpc(rpc::fetch_ycd()));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->kind(), Kind::Network) << failure->toString().toStdString();
    EXPECT_TRUE(failure->isNetwork());
}

TEST(BackendFaults, EmptyAnswersAreNullAndBigAnswersDecodeWhole)
{
    QByteArray big = "[";
    for (int i = 0; i < 20000; ++i)
        big += (i ? "," : "") + QByteArray(R"({"Htno":"2261105010)") + QByteArray::number(i % 10)
               + R"(","gpa":8.5,"rank":)" + QByteArray::number(i) + "}";
    big += "]";
    ASSERT_GT(big.size(), BackendClient::offThreadDecodeBytes);
    int call = 0;
    FakeHttpServer server([&](const auto &) {
        switch (call++) {
        case 0:
            return FakeResponse::json(204, {});
        case 1:
            return FakeResponse::json(200, "");
        default:
            return FakeResponse::json(200, big);
        }
    });
    BackendClient client(configFor(server.url()), std::make_shared<PluginRegistry>());
    EXPECT_TRUE(await(client.rpc(rpc::increment_feature_usage_non_student("u", "login"))).isNull());
    EXPECT_TRUE(await(client.rpc(rpc::fetch_yd())).isNull());
    const JsonValue rows = await(client.rpc(rpc::fetch_yd()));
    ASSERT_EQ(rows.size(), 20000);
    EXPECT_EQ(rows[19999]["rank"].toInteger(), 19999);
    EXPECT_EQ(rows[19999].keys(), (QStringList{"Htno", "gpa", "rank"}));
}

TEST(BackendFaults, EdgeFunctionStatusAndBody)
{
    FakeHttpServer server([](const test::FakeRequest &request) {
        if (request.path().endsWith("/missing"))
            return FakeResponse::json(404, R"({"code":"NOT_FOUND","message":"Requested function was not found"})");
        return FakeResponse::json(200, R"({"updated":true})");
    });
    BackendClient client(configFor(server.url()), std::make_shared<PluginRegistry>());
    const FunctionResponse ok = await(client.invokeFunction(functions::update_source(QStringLiteral("u-9"))));
    EXPECT_EQ(ok.status, 200);
    EXPECT_TRUE(ok.data["updated"].toBool());
    EXPECT_EQ(server.requests().last().path(), "/functions/v1/update_source");
    EXPECT_EQ(server.requests().last().body, R"({"uid":"u-9"})");
    EXPECT_TRUE(server.requests().last().header("content-type").startsWith("application/json"));

    const auto failure =
        failureOf(client.invokeFunction({QStringLiteral("missing"), nlohmann::ordered_json::object()}));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->status(), 404);
    EXPECT_EQ(failure->body(), R"({"code":"NOT_FOUND","message":"Requested function was not found"})");
}

TEST(BackendFaults, CallsThatCannotBeMadeFailBeforeAnythingIsSent)
{
    FakeHttpServer server([](const auto &) { return FakeResponse::json(200, "null"); });
    BackendClient client(configFor(server.url()), std::make_shared<PluginRegistry>());
    for (const char *name : {"", "fetch_yc/../admin", "fetch_yc?x=1", "a b"}) {
        const auto failure = failureOf(client.rpc({QString::fromLatin1(name)}));
        ASSERT_TRUE(failure) << name;
        EXPECT_EQ(failure->kind(), BackendError::Kind::Usage) << name;
    }
    EXPECT_EQ(failureOf(client.rpc({QStringLiteral("fetch_yc"), nlohmann::ordered_json::array()}))->kind(),
              BackendError::Kind::Usage);

    BackendConfig keyless = configFor(server.url());
    keyless.anonKey.clear();
    BackendClient unconfigured(keyless, std::make_shared<PluginRegistry>());
    EXPECT_EQ(failureOf(unconfigured.rpc(rpc::fetch_yc()))->kind(), BackendError::Kind::Config);
    EXPECT_EQ(failureOf(unconfigured.initialize())->kind(), BackendError::Kind::Config);
    EXPECT_TRUE(server.requests().isEmpty());
}
