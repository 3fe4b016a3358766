// Public storage and the analytics collector.
#include <set>

#include <gtest/gtest.h>

#include "gateway_test_support.h"

using namespace gwtest;

TEST(Storage, ServesShippedFilesAndNothingElse)
{
    auto get = [](const std::string &path) { return send({.method = "GET", .path = path, .with_apikey = false}); };
    Reply banner = get("/storage/v1/object/public/banners/sgpa-calculator.svg");
    EXPECT_EQ(banner.status, 200);
    EXPECT_EQ(banner.header("Content-Type"), "image/svg+xml");
    EXPECT_NE(banner.body.find("<svg"), std::string::npos);
    Reply picture = get("/storage/v1/object/public/developers/aarav.png");
    EXPECT_EQ(picture.status, 200);
    EXPECT_EQ(picture.header("Content-Type"), "image/png");
    EXPECT_EQ(picture.body.substr(1, 3), "PNG");

    EXPECT_EQ(get("/storage/v1/object/public/banners/missing.png").status, 404);
    for (const char *path :
         {"/storage/v1/object/public/banners/%2e%2e/%2e%2e/sql/001_roles.sql",
          "/storage/v1/object/public/banners/..%2F..%2Fstack", "/storage/v1/object/public/..%2fsql/001_roles.sql"}) {
        Reply r = get(path);
        EXPECT_GE(r.status, 400) << path;
        EXPECT_LT(r.status, 500) << path;
        EXPECT_EQ(r.body.find("create role"), std::string::npos) << path;
    }
}

TEST(Collector, StoresValidEventsAndExplainsInvalidOnes)
{
    const std::string instance = tallyra::hex(tallyra::random_bytes(16));
    json payload = {
        {"app_instance_id", instance},
        {"events", json::array({json{{"name", "adv_features"}, {"params", {{"feature", "Gender Ratio"}}}},
                                json{{"name", "screen_tapped"}, {"params", {{"screen_name", "HomeScreen"}}}},
                                json{{"name", "_reserved_prefix"}}})}};
    const std::string query = "?firebase_app_id=1:000000000000:macos:tallyra&api_secret=local";
    Reply sent = send({.path = "/mp/collect" + query, .body = payload.dump(), .with_apikey = false});
    EXPECT_EQ(sent.status, 204);

    Db db;
    EXPECT_EQ(db.value("select string_agg(name || ':' || coalesce(params ->> 'feature', params ->> 'screen_name'), ',' "
                       "order by id) "
                       "from analytics.events where app_instance_id = $1",
                       {instance}),
              "adv_features:Gender Ratio,screen_tapped:HomeScreen");

    // The debug endpoint stores nothing and says what is wrong.
    Reply checked =
        send({.path = "/debug/mp/collect" + query,
              .body = json{{"app_instance_id", "123"}, {"events", json::array({json{{"name", "_bad"}}})}}.dump(),
              .with_apikey = false});
    ASSERT_EQ(checked.status, 200);
    std::set<std::string> codes;
    const json answer = checked.json_body();
    for (const auto &m : answer["validationMessages"])
        codes.insert(m["validationCode"]);
    EXPECT_EQ(codes, (std::set<std::string>{"VALUE_INVALID", "NAME_INVALID"})) << checked.body;

    // Garbage is accepted without a word, like the real endpoint, and not stored.
    EXPECT_EQ(send({.path = "/mp/collect" + query, .body = "{not json", .with_apikey = false}).status, 204);
    EXPECT_EQ(db.value("select count(*) from analytics.events where app_instance_id = $1", {instance}), "2");
}
