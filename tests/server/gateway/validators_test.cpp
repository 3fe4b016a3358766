// Answers that depend on the results data alone carry a validator that moves only with an import or a
// publication: a client holding one revalidates and gets 304 without the body. Through the proxy,
// which compresses JSON for clients that accept it.
#include <gtest/gtest.h>

#include "gateway_test_support.h"

#include <functional>

using namespace gwtest;

namespace {

const std::string kWholeYear = R"({"performance_status":"Pass","year_input":"2021","gpa_status":"Sem1"})";

Reply rpc(const std::string &name, const std::string &body, const std::string &bearer, httplib::Headers extra = {})
{
    return send({.path = "/rest/v1/rpc/" + name, .body = body, .bearer = bearer, .extra = std::move(extra)});
}

std::string strong(std::string tag)
{
    return tag.rfind("W/", 0) == 0 ? tag.substr(2) : tag;
}

// Another suite may publish meanwhile: a revalidation counts when the answer it revalidates is still
// the current one. Returns the status of the first revalidation that met an unchanged version.
int revalidate(const std::string &name, const std::string &body, const std::string &bearer,
               const std::function<std::string(const std::string &)> &present)
{
    for (int attempt = 0; attempt < 5; ++attempt) {
        const std::string tag = rpc(name, body, bearer).header("ETag");
        if (tag.empty())
            return 0;
        Reply again = rpc(name, body, bearer, {{"If-None-Match", present(tag)}});
        if (again.status == 304 || strong(again.header("ETag")) == strong(tag))
            return again.status;
    }
    return -1;
}

} // namespace

TEST(Validators, ResultsAnswersAreRevalidatedWithoutTheirBody)
{
    const std::string user = confirmed_account("validators").session["access_token"];

    Reply first = rpc("studentranking_py", kWholeYear, user, {{"Accept-Encoding", "gzip"}});
    ASSERT_EQ(first.status, 200) << first.body;
    EXPECT_EQ(first.header("Content-Encoding"), "gzip");
    EXPECT_EQ(first.header("Cache-Control"), "private, no-cache");
    const std::string tag = first.header("ETag");
    ASSERT_FALSE(tag.empty());
    EXPECT_EQ(rpc("studentranking_py", kWholeYear, user, {{"Accept-Encoding", "identity"}}).header("Content-Encoding"),
              "");

    // The tag as the proxy hands it on (weak, since it compressed the answer), as the gateway made it, and
    // among others.
    for (const auto &form : std::vector<std::function<std::string(const std::string &)>>{
             [](const std::string &t) { return t; }, [](const std::string &t) { return strong(t); },
             [](const std::string &t) { return "\"0-0\", " + t; }}) {
        EXPECT_EQ(revalidate("studentranking_py", kWholeYear, user, form), 304);
    }
    Reply notModified = rpc("studentranking_py", kWholeYear, user, {{"If-None-Match", tag}});
    if (notModified.status == 304) {
        EXPECT_TRUE(notModified.body.empty());
        EXPECT_EQ(strong(notModified.header("ETag")), strong(tag));
    }

    // The tag names one call: other arguments, another procedure or a stranger's tag get the answer.
    const std::string otherYear = R"({"performance_status":"Pass","year_input":"2022","gpa_status":"Sem1"})";
    EXPECT_EQ(rpc("studentranking_py", otherYear, user, {{"If-None-Match", tag}}).status, 200);
    EXPECT_EQ(rpc("fetch_yc", "{}", user, {{"If-None-Match", tag}}).status, 200);
    EXPECT_EQ(rpc("studentranking_py", kWholeYear, user, {{"If-None-Match", "\"1-0123456789abcdef\""}}).status, 200);

    // Answers that change with anything but the results data, and errors, carry none.
    EXPECT_EQ(rpc("get_active_banners", "{}", user).header("ETag"), "");
    Reply bad =
        rpc("studentranking_py", R"({"performance_status":"Pass","year_input":"2021","gpa_status":"Sem9"})", user);
    EXPECT_EQ(bad.status, 400);
    EXPECT_EQ(bad.header("ETag"), "");

    // A publication (here only its step on the answers version) makes every held answer stale.
    Db db;
    ASSERT_TRUE(db.run("update tallyra.answers_version set version = version + 1"));
    Reply after = rpc("studentranking_py", kWholeYear, user, {{"If-None-Match", tag}});
    EXPECT_EQ(after.status, 200);
    EXPECT_NE(strong(after.header("ETag")), strong(tag));
    EXPECT_EQ(after.body, rpc("studentranking_py", kWholeYear, user).body) << "same results, new validator";
}
