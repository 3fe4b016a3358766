// Procedure answers that carry a validator are kept on disk and revalidated: an unchanged answer is
// not sent again, a changed one replaces the held one, a held answer that is gone or damaged is asked
// for whole, and the cache stays within its bound, dropping the answers used longest ago first.
#include "backend/answer_cache.h"
#include "backend/backend_client.h"
#include "core/plugin_registry.h"
#include "fake_http_server.h"
#include "test_support.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThreadPool>
#include <gtest/gtest.h>

using namespace tallyra;
using namespace Qt::Literals::StringLiterals;
using tallyra::test::await;
using tallyra::test::FakeHttpServer;
using tallyra::test::FakeRequest;
using tallyra::test::FakeResponse;
using tallyra::test::waitFor;

namespace {

// A server whose one answer has a version: it honours If-None-Match as the gateway does.
struct VersionedServer {
    QByteArray version = "\"7-a\"";
    QByteArray body = R"({"zeta":1,"alpha":[1,2,3]})";
    FakeHttpServer server{[this](const FakeRequest &request) {
        FakeResponse response = FakeResponse::json(200, body);
        if (request.header("if-none-match") == version) {
            response.status = 304;
            response.body.clear();
        }
        response.headers.append({"ETag", version});
        return response;
    }};
};

BackendConfig configFor(const QString &url, const QString &cacheDirectory, qint64 cacheBytes = qint64(1) << 20)
{
    BackendConfig config;
    config.url = url;
    config.anonKey = QStringLiteral("anon-key");
    config.answerCacheDirectory = cacheDirectory;
    config.answerCacheBytes = cacheBytes;
    return config;
}

QString heldFile(const QString &directory)
{
    const QStringList files = QDir(directory).entryList({QStringLiteral("*.answer")}, QDir::Files);
    return files.size() == 1 ? directory + u'/' + files.first() : QString();
}

} // namespace

TEST(AnswerCache, UnchangedAnswersAreRevalidatedNotSentAgain)
{
    QTemporaryDir dir;
    VersionedServer backend;
    BackendClient client(configFor(backend.server.url(), dir.path()), std::make_shared<PluginRegistry>());

    EXPECT_EQ(await(client.rpc({QStringLiteral("fetch_yc")})).keys(), (QStringList{"zeta", "alpha"}));
    EXPECT_TRUE(backend.server.requests().last().header("if-none-match").isEmpty());
    ASSERT_TRUE(waitFor([&] { return !heldFile(dir.path()).isEmpty(); })) << "kept once decoded";

    const JsonValue again = await(client.rpc({QStringLiteral("fetch_yc")}));
    EXPECT_EQ(backend.server.requests().last().header("if-none-match"), backend.version);
    EXPECT_EQ(again.keys(), (QStringList{"zeta", "alpha"})) << "served from disk, key order kept";
    EXPECT_EQ(again["alpha"][2].toInteger(), 3);

    // Other arguments are another answer.
    await(client.rpc({QStringLiteral("fetch_yc"), {{"year_input", "2021"}}}));
    EXPECT_TRUE(backend.server.requests().last().header("if-none-match").isEmpty());

    // A publication: the held answer is replaced by the new one.
    backend.version = "\"8-a\"";
    backend.body = R"({"zeta":2})";
    EXPECT_EQ(await(client.rpc({QStringLiteral("fetch_yc")}))["zeta"].toInteger(), 2);
    EXPECT_EQ(backend.server.requests().last().header("if-none-match"), "\"7-a\"");
    ASSERT_TRUE(waitFor([&] {
        return client.answerCache()->tagFor(
                   AnswerCache::keyFor(QUrl(backend.server.url() + u"/rest/v1/rpc/fetch_yc"_s), "{}"))
               == "\"8-a\"";
    }));
    EXPECT_EQ(await(client.rpc({QStringLiteral("fetch_yc")}))["zeta"].toInteger(), 2);
    EXPECT_EQ(backend.server.requests().last().header("if-none-match"), "\"8-a\"");
    QThreadPool::globalInstance()->waitForDone(); // answers are written after they are handed on
}

TEST(AnswerCache, AnswersWithoutAValidatorOrWithAnErrorAreNotKept)
{
    QTemporaryDir dir;
    FakeHttpServer server([](const FakeRequest &request) {
        return request.path().endsWith(u"broken") ? FakeResponse::json(500, R"({"message":"no"})")
                                                  : FakeResponse::json(200, "[1]");
    });
    BackendClient client(configFor(server.url(), dir.path()), std::make_shared<PluginRegistry>());
    await(client.rpc({QStringLiteral("fetch_yc")}));
    EXPECT_THROW(await(client.rpc({QStringLiteral("broken")})), BackendError);
    await(client.rpc({QStringLiteral("fetch_yc")}));
    EXPECT_TRUE(server.requests().last().header("if-none-match").isEmpty());
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST(AnswerCache, AHeldAnswerThatIsDamagedOrGoneIsAskedForWhole)
{
    QTemporaryDir dir;
    VersionedServer backend;
    BackendClient client(configFor(backend.server.url(), dir.path()), std::make_shared<PluginRegistry>());
    await(client.rpc({QStringLiteral("fetch_yc")}));
    ASSERT_TRUE(waitFor([&] { return !heldFile(dir.path()).isEmpty(); }));

    const QString file = heldFile(dir.path());
    {
        QFile damaged(file);
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        damaged.write(backend.version + "\n{\"zeta\":");
    }
    const qsizetype before = backend.server.requests().size();
    EXPECT_EQ(await(client.rpc({QStringLiteral("fetch_yc")}))["zeta"].toInteger(), 1);
    ASSERT_EQ(backend.server.requests().size(), before + 2) << "revalidated, then asked for whole";
    EXPECT_TRUE(backend.server.requests().last().header("if-none-match").isEmpty());
    QThreadPool::globalInstance()->waitForDone();
}

TEST(AnswerCache, StaysWithinItsBoundDroppingTheLeastRecentlyUsed)
{
    QTemporaryDir dir;
    AnswerCache cache(dir.path(), 1000);
    const QByteArray body(290, 'x');
    const QDateTime start = QDateTime::currentDateTimeUtc().addSecs(-100);
    auto age = [&](const QByteArray &key, int seconds) {
        QFile file(dir.path() + u'/' + QString::fromLatin1(key) + u".answer"_s);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.setFileTime(start.addSecs(seconds), QFileDevice::FileModificationTime);
    };
    cache.store("a", "\"1\"", body);
    age("a", 1);
    cache.store("b", "\"1\"", body);
    age("b", 2);
    cache.store("c", "\"1\"", body);
    age("c", 3);
    ASSERT_TRUE(cache.load("a")) << "used again: now the most recent";
    cache.store("d", "\"1\"", body);

    EXPECT_TRUE(cache.tagFor("b").isEmpty()) << "least recently used";
    for (const char *kept : {"a", "c", "d"})
        EXPECT_EQ(cache.tagFor(kept), "\"1\"") << kept;
    qint64 total = 0;
    for (const QFileInfo &entry : QDir(dir.path()).entryInfoList(QDir::Files))
        total += entry.size();
    EXPECT_LE(total, 1000);

    cache.store("huge", "\"1\"", QByteArray(2000, 'x'));
    EXPECT_TRUE(cache.tagFor("huge").isEmpty()) << "larger than the whole bound";
    EXPECT_EQ(cache.load("a").value_or(QByteArray()), body);
}
