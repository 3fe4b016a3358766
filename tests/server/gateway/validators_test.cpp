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
    // `*` names any answer: a call that fails has none, and gets its error.
    Reply starred =
        rpc("studentranking_py", R"({"performance_status":"Pass","year_input":"2021","gpa_status":"Sem9"})", user,
            {{"If-None-Match", "*"}});
    EXPECT_EQ(starred.status, 400) << starred.body;
    EXPECT_EQ(rpc("studentranking_py", kWholeYear, user, {{"If-None-Match", "*"}}).status, 304);

    // A publication (here only its step on the answers version) makes every held answer stale.
    Db db;
    ASSERT_TRUE(db.run("update tallyra.answers_version set version = version + 1"));
    Reply after = rpc("studentranking_py", kWholeYear, user, {{"If-None-Match", tag}});
    EXPECT_EQ(after.status, 200);
    EXPECT_NE(strong(after.header("ETag")), strong(tag));
    EXPECT_EQ(after.body, rpc("studentranking_py", kWholeYear, user).body) << "same results, new validator";
}

// Large answers are made and compressed once per version and then served from the gateway's memory;
// a publication (the version moving on) makes the next call ask the database again.
TEST(Validators, LargeAnswersAreKeptUntilTheVersionMovesOn)
{
    const std::string user = confirmed_account("kept-answers").session["access_token"];
    // A whole-year list of about 100 KB that no other suite reads.
    const std::string call = R"({"performance_status":"Pass","year_input":"2023","gpa_status":"Sem3"})";
    const std::string row = "r.year = 2023 and r.sem = 3 and r.branch = '' and r.passed";
    const std::string live = "select slice from tallyra.live_slice where year = 2023";
    auto direct = [&](const std::string &encoding, const std::string &body = "") {
        return send({.path = "/rest/v1/rpc/studentranking_py", .body = body.empty() ? call : body, .bearer = user,
                     .extra = {{"Accept-Encoding", encoding}}},
                    direct_base());
    };
    Db db;

    // Another suite may publish meanwhile (new slices, a new version): then the round is taken again.
    bool concluded = false;
    std::string original;
    for (int attempt = 0; attempt < 5 && !concluded; ++attempt) {
        const auto sliceBefore = db.value(live);
        Reply made = direct("gzip");
        original = made.body;
        ASSERT_EQ(made.status, 200) << made.body;
        EXPECT_EQ(made.header("Content-Encoding"), "gzip") << "compressed by the gateway itself";
        EXPECT_EQ(made.header("Vary"), "Accept-Encoding");
        ASSERT_GT(made.body.size(), 64u * 1024) << "large enough to be kept";
        Reply plain = direct("identity");
        EXPECT_EQ(plain.header("Content-Encoding"), "");
        EXPECT_EQ(plain.body, made.body);

        // The stored answer changes under the same version: the kept one is still served, byte for byte.
        ASSERT_TRUE(db.run("create temp table if not exists saved as select r.slice, r.response::text as response "
                           "from tallyra.ranking_list_slices r where false"));
        ASSERT_TRUE(db.run("truncate saved"));
        ASSERT_TRUE(db.run("insert into saved select r.slice, r.response::text from tallyra.ranking_list_slices r "
                           "where r.slice = (" + live + ") and " + row));
        ASSERT_TRUE(db.run("update tallyra.ranking_list_slices r set response = '{\"students\": []}' "
                           "from saved s where r.slice = s.slice and " + row));
        Reply kept = direct("gzip");
        // The same call with blanks between its tokens is the same call: it gets the kept answer.
        Reply padded = direct("gzip", " {\"performance_status\": \"Pass\",\n \"year_input\" : \"2023\", "
                                      "\"gpa_status\":\"Sem3\"}"
                                          + std::string(100000, ' '));
        // Moving the version on is what a publication does: the next call reads the database again.
        ASSERT_TRUE(db.run("update tallyra.answers_version set version = version + 1"));
        Reply fresh = direct("identity");
        ASSERT_TRUE(db.run("update tallyra.ranking_list_slices r set response = s.response::json "
                           "from saved s where r.slice = s.slice and " + row));
        ASSERT_TRUE(db.run("update tallyra.answers_version set version = version + 1"));
        if (db.value(live) != sliceBefore || kept.header("ETag") != made.header("ETag"))
            continue;
        EXPECT_EQ(kept.body, made.body);
        EXPECT_EQ(padded.body, made.body);
        EXPECT_EQ(padded.header("ETag"), made.header("ETag"));
        EXPECT_EQ(fresh.body, "{\"students\": []}");
        EXPECT_NE(fresh.header("ETag"), made.header("ETag"));
        concluded = true;
    }
    EXPECT_TRUE(concluded) << "a publication ran during every round";
    // Made again under the new version, for a client without gzip this time: the list as it was.
    Reply remade = direct("identity");
    EXPECT_EQ(remade.header("Content-Encoding"), "");
    EXPECT_EQ(remade.body, original);

    // Small answers are not kept, and carry no gzip from the gateway.
    Reply small = send({.path = "/rest/v1/rpc/fetch_enrollment_years", .body = "{}", .bearer = user,
                        .extra = {{"Accept-Encoding", "gzip"}}},
                       direct_base());
    EXPECT_EQ(small.status, 200);
    EXPECT_EQ(small.header("Content-Encoding"), "");
}
