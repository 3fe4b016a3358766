// The banner cache: kept for 24 whole hours, answers without banners and failures never kept.
#include "backend/app_backend.h"
#include "backend/backend_error.h"
#include "core/json_value.h"
#include "state/banner_cache.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <functional>

using namespace tallyra;
using tallyra::test::await;

namespace {

// A backend whose get_active_banners answers what the test says, counting the calls.
class BannerBackend final : public AppBackend {
public:
    std::function<JsonValue()> answer;
    int calls = 0;

    QCoro::Task<void> initialize() override { co_return; }
    bool hasSession() const override { return true; }
    QCoro::Task<JsonValue> rpc(RpcCall call) override
    {
        ++calls;
        EXPECT_EQ(call.name, QStringLiteral("get_active_banners"));
        co_return answer();
    }
    QCoro::Task<FunctionResponse> invokeFunction(FunctionCall) override
    {
        throw BackendError(BackendError::Kind::Config, QStringLiteral("not here"));
    }
    AuthClient &auth() override { throw BackendError(BackendError::Kind::Config, QStringLiteral("not here")); }
};

JsonValue banners(const char *json)
{
    return JsonValue::parse(std::string_view(json));
}

const char *const twoBanners = R"({"banners":[{"image_url":"https://x/a.png","redirect_url":"StudentBody"},)"
                               R"({"image_url":"https://x/b.JSON","redirect_url":""}]})";
const QList<Banner> twoBannersList{{QStringLiteral("https://x/a.png"), QStringLiteral("StudentBody")},
                                   {QStringLiteral("https://x/b.JSON"), QString()}};

class BannerCacheTest : public ::testing::Test {
protected:
    QList<Banner> fetchAt(qint64 minutes)
    {
        now = start.addSecs(minutes * 60);
        return await(cache.fetchBanners(backend));
    }

    const QDateTime start = QDateTime(QDate(2026, 12, 15), QTime(9, 30));
    QDateTime now = start;
    std::shared_ptr<BannerBackend> backend = std::make_shared<BannerBackend>();
    BannerCache cache{[this] { return now; }};
};

} // namespace

TEST_F(BannerCacheTest, KeepsTheListForTwentyFourWholeHours)
{
    backend->answer = [] { return banners(twoBanners); };
    EXPECT_EQ(fetchAt(0), twoBannersList);
    EXPECT_EQ(backend->calls, 1);

    backend->answer = [] { return banners(R"({"banners":[]})"); };
    EXPECT_EQ(fetchAt(23 * 60 + 59), twoBannersList) << "23 h 59 min counts as 23 whole hours";
    EXPECT_EQ(fetchAt(23 * 60 + 59), twoBannersList) << "handing out the kept list keeps it";
    EXPECT_EQ(backend->calls, 1);

    EXPECT_EQ(fetchAt(24 * 60), QList<Banner>()) << "at 24 hours the backend is asked again";
    EXPECT_EQ(backend->calls, 2);
    // The fresh answer (no banners at all) is the cached one now, for another day.
    EXPECT_EQ(fetchAt(47 * 60), QList<Banner>());
    EXPECT_EQ(backend->calls, 2);
}

TEST_F(BannerCacheTest, AnswersWithoutBannersAreNeverCached)
{
    for (const char *none : {R"({"banners":null})", R"({})"}) {
        SCOPED_TRACE(none);
        backend->calls = 0;
        backend->answer = [none] { return banners(none); };
        EXPECT_EQ(fetchAt(0), QList<Banner>());
        EXPECT_EQ(fetchAt(1), QList<Banner>());
        EXPECT_EQ(backend->calls, 2) << "nothing was cached, so the second fetch asks again";
    }
}

TEST_F(BannerCacheTest, NullOrAFailureLeavesTheOldListUntilALaterFetchSucceeds)
{
    backend->answer = [] { return banners(twoBanners); };
    ASSERT_EQ(fetchAt(0), twoBannersList);

    const std::function<JsonValue()> noAnswers[] = {
        [] { return banners(R"({"banners":null})"); },
        []() -> JsonValue { throw BackendError(BackendError::Kind::Network, QStringLiteral("connection refused")); },
        [] { return banners(R"([1, 2])"); },
        [] { return banners(R"({"banners":"none"})"); },
        [] { return banners(R"({"banners":[{"image_url":7,"redirect_url":""}]})"); },
        [] { return banners(R"({"banners":[null]})"); },
    };
    int calls = backend->calls;
    for (const auto &noAnswer : noAnswers) {
        backend->answer = noAnswer;
        EXPECT_EQ(fetchAt(25 * 60), QList<Banner>());
        EXPECT_EQ(backend->calls, ++calls) << "the stale list is not served, the backend is asked";
    }
    // The old list was never replaced by an empty one: a later success is what fills the cache again.
    backend->answer = [] { return banners(R"({"banners":[{"image_url":"https://x/c.svg","redirect_url":null}]})"); };
    EXPECT_EQ(fetchAt(26 * 60), (QList<Banner>{{QStringLiteral("https://x/c.svg"), QString()}}));
    EXPECT_EQ(fetchAt(49 * 60), (QList<Banner>{{QStringLiteral("https://x/c.svg"), QString()}}));
    EXPECT_EQ(backend->calls, calls + 1);
}
