// Who may call what: the anonymous key before sign-in, a user's token after, a user's own uid only,
// and tokens that are expired, forged or missing.
#include <gtest/gtest.h>

#include "gateway_test_support.h"

using namespace gwtest;

namespace {

const std::string kStudent = "160121733001"; // a demo fixture student

Reply rpc(const std::string &name, const json &args, const std::string &bearer)
{
    return send({.path = "/rest/v1/rpc/" + name, .body = args.dump(), .bearer = bearer});
}

} // namespace

TEST(Access, AnonymousKeyReachesOnlyTheEnrolmentProcedures)
{
    Account a = confirmed_account("access");
    const std::string anon = env("TALLYRA_ANON_KEY");
    const std::string user = a.session["access_token"];
    const std::string stranger = "00000000-0000-4000-8000-000000000001";

    struct Case {
        const char *what;
        std::string name;
        json args;
        std::string bearer;
        int status;
        std::string code; // expected error code, empty for success
    };
    const std::vector<Case> cases = {
        {"years before sign-in", "fetch_enrollment_years", json::object(), anon, 200, ""},
        {"hall ticket check before sign-in",
         "check_htno_exists",
         {{"htno_input", std::stoll(kStudent)}},
         anon,
         200,
         ""},
        {"student record needs a user", "get_student_data", {{"htno_input", std::stoll(kStudent)}}, anon, 401, "42501"},
        {"student record for a user", "get_student_data", {{"htno_input", std::stoll(kStudent)}}, user, 200, ""},
        {"no Authorization header means anon",
         "get_student_data",
         {{"htno_input", std::stoll(kStudent)}},
         "",
         401,
         "42501"},
        {"own uid", "check_x_real", {{"uid", a.id}}, user, 200, ""},
        {"someone else's uid", "check_x_real", {{"uid", stranger}}, user, 403, "42501"},
        {"counter with someone else's uid",
         "increment_feature_usage_non_student",
         {{"uid", stranger}, {"feature_column", "about"}},
         user,
         403,
         "42501"},
    };
    for (const auto &c : cases) {
        Reply r = rpc(c.name, c.args, c.bearer);
        EXPECT_EQ(r.status, c.status) << c.what << ": " << r.body;
        json body = r.json_body();
        if (c.code.empty()) {
            EXPECT_FALSE(body.is_discarded()) << c.what;
        } else {
            EXPECT_EQ(body["code"], c.code) << c.what;
            for (const char *key : {"code", "message", "details", "hint"})
                EXPECT_TRUE(body.contains(key)) << c.what << " lacks " << key;
        }
    }
    // The record arrives as the procedure built it, key order included.
    Db db;
    auto direct = db.value("select public.get_student_data($1::bigint)::text", {kStudent});
    EXPECT_EQ(rpc("get_student_data", {{"htno_input", std::stoll(kStudent)}}, user).body, direct);
}

TEST(Access, EdgeFunctionRunsForTheSignedInUserOnly)
{
    Account a = confirmed_account("edge");
    const std::string user = a.session["access_token"];
    auto call = [](const json &body, const std::string &bearer) {
        return send({.path = "/functions/v1/update_source", .body = body.dump(), .bearer = bearer});
    };
    Reply own = call({{"uid", a.id}}, user);
    EXPECT_EQ(own.status, 200) << own.body;
    EXPECT_EQ(send({.path = "/rest/v1/rpc/check_x_real", .body = json{{"uid", a.id}}.dump(), .bearer = user}).body,
              "true");

    EXPECT_EQ(call({{"uid", "00000000-0000-4000-8000-000000000002"}}, user).status, 403);
    EXPECT_EQ(call({{"uid", a.id}}, env("TALLYRA_ANON_KEY")).status, 401);
    EXPECT_EQ(call({{"uid", a.id}}, "").json_body()["message"], "Missing authorization header");
    EXPECT_EQ(call({{"uid", "not-a-uuid"}}, user).status, 400);
    EXPECT_EQ(call(json::object(), user).status, 400);
    EXPECT_EQ(send({.path = "/functions/v1/no_such_function", .body = "{}", .bearer = user}).status, 404);
}

TEST(Access, BadTokensAreRefused)
{
    const auto now = tallyra::unix_now();
    const std::string uid = "00000000-0000-4000-8000-000000000003";
    const json claims = {
        {"sub", uid}, {"role", "authenticated"}, {"aud", "authenticated"}, {"iat", now}, {"exp", now + 600}};
    json expired_claims = claims;
    expired_claims["exp"] = now - 10;
    const std::string expired = sign(expired_claims);
    const std::string forged = sign(claims, "a-secret-that-is-not-the-stack-secret-0123456789");
    // Changing the payload of a genuine token breaks its signature.
    std::string genuine = sign(claims);
    auto dot1 = genuine.find('.'), dot2 = genuine.find('.', dot1 + 1);
    json raised = claims;
    raised["role"] = "service_role";
    const std::string tampered =
        genuine.substr(0, dot1 + 1) + tallyra::base64url_encode(raised.dump()) + genuine.substr(dot2);
    const std::string unsigned_token = tallyra::base64url_encode(R"({"alg":"none","typ":"JWT"})") + "."
                                       + tallyra::base64url_encode(raised.dump()) + ".";

    struct Case {
        const char *what;
        std::string token;
        std::string code;
    };
    for (const Case &c : std::vector<Case>{{"expired", expired, "PGRST303"},
                                           {"forged", forged, "PGRST301"},
                                           {"tampered", tampered, "PGRST301"},
                                           {"alg none", unsigned_token, "PGRST301"},
                                           {"garbage", "abc", "PGRST301"}}) {
        Reply r = send({.path = "/rest/v1/rpc/fetch_enrollment_years", .body = "{}", .bearer = c.token});
        EXPECT_EQ(r.status, 401) << c.what;
        EXPECT_EQ(r.json_body()["code"], c.code) << c.what << ": " << r.body;
        Reply me = send({.method = "GET", .path = "/auth/v1/user", .bearer = c.token});
        EXPECT_EQ(me.status, 403) << c.what;
        EXPECT_EQ(me.json_body()["error_code"], "bad_jwt") << c.what;
    }
    // The API key itself.
    Reply none = send({.path = "/rest/v1/rpc/fetch_enrollment_years", .body = "{}", .with_apikey = false});
    EXPECT_EQ(none.status, 401);
    EXPECT_EQ(none.json_body()["message"], "No API key found in request");
    Reply wrong = send({.path = "/rest/v1/rpc/fetch_enrollment_years", .body = "{}", .extra = {{"apikey", forged}}});
    EXPECT_EQ(wrong.status, 401);
    EXPECT_EQ(wrong.json_body()["message"], "Invalid API key");
    // A user's token is not an API key.
    Reply user_as_key = send({.path = "/auth/v1/signup", .body = "{}", .extra = {{"apikey", genuine}}});
    EXPECT_EQ(user_as_key.status, 401);
}
