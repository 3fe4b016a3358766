// The auth service end to end: sign-up confirmed by a mailed code, sign-in, codes that are wrong,
// expired or exhausted, recovery by code and by PKCE link, refresh-token rotation and reuse, what a
// password change does to the other sessions; and, on a private gateway with tight limits, the bounds on
// mail and on password guessing.
#include <atomic>
#include <filesystem>
#include <regex>
#include <thread>

#include <gtest/gtest.h>

#include "gateway_test_support.h"

using namespace gwtest;

namespace {

Reply post(const std::string &path, const json &body, const std::string &bearer = "", httplib::Headers extra = {})
{
    return send({.path = path, .body = body.dump(), .bearer = bearer, .extra = std::move(extra)});
}

json claims_of(const std::string &jwt)
{
    auto first = jwt.find('.'), second = jwt.find('.', first + 1);
    return json::parse(*tallyra::base64url_decode(jwt.substr(first + 1, second - first - 1)));
}

Reply refresh(const std::string &token)
{
    return post("/auth/v1/token?grant_type=refresh_token", {{"refresh_token", token}});
}

Reply put_user(const json &body, const std::string &access_token)
{
    return send({.method = "PUT", .path = "/auth/v1/user", .body = body.dump(), .bearer = access_token});
}

// A session that has ended: its refresh token is refused, and its access token no longer serves the
// auth service, not even to change the password.
void expect_ended(const json &session, const std::string &what)
{
    EXPECT_EQ(refresh(session["refresh_token"]).status, 400) << what;
    Reply me = send({.method = "GET", .path = "/auth/v1/user", .bearer = session["access_token"]});
    EXPECT_EQ(me.status, 403) << what;
    EXPECT_EQ(me.json_body()["error_code"], "session_not_found") << what;
    Reply change = put_user({{"password", "taken-over-1"}}, session["access_token"]);
    EXPECT_EQ(change.status, 403) << what << ": " << change.body;
}

} // namespace

TEST(Auth, SignUpIsConfirmedWithTheMailedCode)
{
    const std::string email = fresh_email("signup");
    Reply signup = post("/auth/v1/signup", {{"email", email}, {"password", "secret1"}});
    ASSERT_EQ(signup.status, 200) << signup.body;
    json user = signup.json_body();
    EXPECT_FALSE(user.contains("access_token")) << "confirmation is required: no session yet";
    EXPECT_FALSE(user.contains("email_confirmed_at"));
    ASSERT_EQ(user["identities"].size(), 1u);
    std::string lower = email;
    std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
    EXPECT_EQ(user["email"], lower) << "addresses are kept lower-cased";

    auto mails = wait_for_mails(email, 1);
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].kind, "signup");
    EXPECT_TRUE(std::regex_match(mails[0].code, std::regex("[0-9]{6}"))) << mails[0].code;

    int status = 0;
    json refused = sign_in(email, "secret1", &status);
    EXPECT_EQ(status, 400);
    EXPECT_EQ(refused["error_code"], "email_not_confirmed");

    // Asking again at once is refused by the per-user interval.
    Reply resend = post("/auth/v1/resend", {{"type", "signup"}, {"email", email}});
    EXPECT_EQ(resend.status, 429);
    EXPECT_EQ(resend.json_body()["error_code"], "over_email_send_rate_limit");

    std::string wrong = mails[0].code == "000000" ? "111111" : "000000";
    Reply bad = post("/auth/v1/verify", {{"type", "signup"}, {"email", email}, {"token", wrong}});
    EXPECT_EQ(bad.status, 403);
    EXPECT_EQ(bad.json_body()["error_code"], "otp_expired");

    Reply verified = post("/auth/v1/verify", {{"type", "signup"}, {"email", email}, {"token", mails[0].code}});
    ASSERT_EQ(verified.status, 200) << verified.body;
    json session = verified.json_body();
    EXPECT_EQ(session["token_type"], "bearer");
    EXPECT_EQ(session["expires_in"], 3600);
    EXPECT_TRUE(session["user"].contains("email_confirmed_at"));
    json claims = claims_of(session["access_token"]);
    EXPECT_EQ(claims["sub"], user["id"]);
    EXPECT_EQ(claims["role"], "authenticated");
    EXPECT_EQ(claims["aud"], "authenticated");
    EXPECT_EQ(claims["exp"], session["expires_at"]);

    // The code was used up.
    EXPECT_EQ(post("/auth/v1/verify", {{"type", "signup"}, {"email", email}, {"token", mails[0].code}}).status, 403);

    json signed_in = sign_in(email, "secret1", &status);
    EXPECT_EQ(status, 200) << signed_in.dump();
    EXPECT_EQ(signed_in["user"]["id"], user["id"]);

    // Signing up again with the confirmed address, once the mail interval has passed: 200, an empty
    // identity list, and no mail.
    Db().value("update auth.mail_requests set requested_at = now() - interval '1 hour' where email = lower($1)",
               {email});
    Reply again = post("/auth/v1/signup", {{"email", email}, {"password", "another1"}});
    ASSERT_EQ(again.status, 200);
    EXPECT_TRUE(again.json_body()["identities"].empty());
    EXPECT_NE(again.json_body()["id"], user["id"]);
    EXPECT_EQ(mails_to(email).size(), 1u);
}

TEST(Auth, WrongPasswordAndUnknownAddressLookAlike)
{
    Account a = confirmed_account("wrongpw");
    int wrong_status = 0, unknown_status = 0;
    json wrong = sign_in(a.email, "not-the-password", &wrong_status);
    json unknown = sign_in(fresh_email("nobody"), "whatever1", &unknown_status);
    EXPECT_EQ(wrong_status, 400);
    EXPECT_EQ(wrong, unknown);
    EXPECT_EQ(wrong["error_code"], "invalid_credentials");
    EXPECT_EQ(wrong["msg"], "Invalid login credentials");
}

TEST(Auth, ErrorBodiesFollowTheRequestedApiVersion)
{
    json weak = {{"email", fresh_email("weak")}, {"password", "12345"}};
    Reply old_shape = post("/auth/v1/signup", weak);
    EXPECT_EQ(old_shape.status, 422);
    EXPECT_EQ(
        old_shape.json_body(),
        json::parse(
            R"({"code":422,"error_code":"weak_password","msg":"Password should be at least 6 characters.","weak_password":{"reasons":["length"]}})"));
    EXPECT_EQ(old_shape.header("x-sb-error-code"), "weak_password");

    Reply new_shape = post("/auth/v1/signup", weak, "", {{"X-Supabase-Api-Version", "2024-01-01"}});
    EXPECT_EQ(new_shape.status, 422);
    EXPECT_EQ(
        new_shape.json_body(),
        json::parse(
            R"({"code":"weak_password","message":"Password should be at least 6 characters.","weak_password":{"reasons":["length"]}})"));
    EXPECT_EQ(new_shape.header("X-Supabase-Api-Version"), "2024-01-01");
}

TEST(Auth, ExpiredAndExhaustedCodesAreRefused)
{
    Db db;
    // Expired: the right code, too late.
    const std::string late = fresh_email("late");
    ASSERT_EQ(post("/auth/v1/signup", {{"email", late}, {"password", "secret1"}}).status, 200);
    const std::string late_code = wait_for_mails(late, 1).at(0).code;
    db.value("update auth.one_time_tokens set expires_at = now() - interval '1 second' "
             "where user_id = (select id from auth.users where email = lower($1))",
             {late});
    Reply expired = post("/auth/v1/verify", {{"type", "signup"}, {"email", late}, {"token", late_code}});
    EXPECT_EQ(expired.status, 403);
    EXPECT_EQ(expired.json_body()["error_code"], "otp_expired");

    // Exhausted: after five wrong tries even the right code no longer works.
    const std::string guessed = fresh_email("guessed");
    ASSERT_EQ(post("/auth/v1/signup", {{"email", guessed}, {"password", "secret1"}}).status, 200);
    const std::string code = wait_for_mails(guessed, 1).at(0).code;
    const std::string wrong = code == "123456" ? "654321" : "123456";
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(post("/auth/v1/verify", {{"type", "signup"}, {"email", guessed}, {"token", wrong}}).status, 403);
    EXPECT_EQ(post("/auth/v1/verify", {{"type", "signup"}, {"email", guessed}, {"token", code}}).status, 403);

    // Codes are not kept in clear.
    auto stored = db.value("select code_hash from auth.one_time_tokens t join auth.users u on u.id = t.user_id "
                           "where u.email = lower($1)",
                           {late});
    EXPECT_TRUE(!stored || stored->find(code) == std::string::npos);
}

TEST(Auth, RecoveryCodeSetsANewPasswordAndEndsEveryOtherSession)
{
    Account a = confirmed_account("recover");
    json other = sign_in(a.email, a.password); // say, whoever learnt the old password
    // Unknown addresses get the same answer, and no mail: mail goes out in order, so once the known
    // address's mail is there, the stranger's request has been dealt with.
    const std::string stranger = fresh_email("stranger");
    Reply unknown = post("/auth/v1/recover", {{"email", stranger}});
    EXPECT_EQ(unknown.status, 200);
    EXPECT_EQ(unknown.body, "{}");
    EXPECT_EQ(post("/auth/v1/recover", {{"email", a.email}}).status, 200);
    auto mails = wait_for_mails(a.email, 1);
    EXPECT_TRUE(mails_to(stranger).empty());
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].kind, "recovery");
    Reply verified = post("/auth/v1/verify", {{"type", "recovery"}, {"email", a.email}, {"token", mails[0].code}});
    ASSERT_EQ(verified.status, 200) << verified.body;
    const json recovery = verified.json_body();
    const std::string token = recovery["access_token"];

    Reply same = put_user({{"password", a.password}}, token);
    EXPECT_EQ(same.status, 422);
    EXPECT_EQ(same.json_body()["error_code"], "same_password");
    Reply weak = put_user({{"password", "abc"}}, token);
    EXPECT_EQ(weak.status, 422);
    EXPECT_EQ(weak.json_body()["error_code"], "weak_password");
    // Straight after the code, as the app does it: no current password asked.
    Reply changed = put_user({{"password", "second-password"}}, token);
    ASSERT_EQ(changed.status, 200) << changed.body;
    EXPECT_EQ(changed.json_body()["id"], a.id);

    int status = 0;
    sign_in(a.email, a.password, &status);
    EXPECT_EQ(status, 400);
    sign_in(a.email, "second-password", &status);
    EXPECT_EQ(status, 200);

    expect_ended(a.session, "the first sign-in");
    expect_ended(other, "the other sign-in");
    // The session that made the change goes on.
    EXPECT_EQ(send({.method = "GET", .path = "/auth/v1/user", .bearer = token}).status, 200);
    EXPECT_EQ(refresh(recovery["refresh_token"]).status, 200);
}

TEST(Auth, AnOldSessionMustShowTheCurrentPasswordToChangeIt)
{
    Account a = confirmed_account("stale");
    json other = sign_in(a.email, a.password);
    const std::string access = a.session["access_token"];
    Db().value("update auth.sessions set created_at = now() - interval '1 day' where id = $1",
               {claims_of(access)["session_id"].get<std::string>()});
    struct Case {
        std::string bearer;
        json body;
        std::string error_code;
    };
    for (const Case &c : std::vector<Case>{
             {access, {{"password", "next-password"}}, "current_password_required"},
             {access, {{"password", "next-password"}, {"current_password", ""}}, "current_password_required"},
             {access,
              {{"password", "next-password"}, {"current_password", "not-the-password"}},
              "current_password_invalid"},
             // A token with no session behind it, signed with the secret, was never a sign-in.
             {user_token(a.id), {{"password", "next-password"}}, "current_password_required"},
         }) {
        Reply r = put_user(c.body, c.bearer);
        EXPECT_EQ(r.status, 400) << c.body.dump() << ": " << r.body;
        EXPECT_EQ(r.json_body()["error_code"], c.error_code) << c.body.dump();
    }
    int status = 0;
    sign_in(a.email, a.password, &status);
    EXPECT_EQ(status, 200) << "the password is unchanged";

    Reply changed = put_user({{"password", "next-password"}, {"current_password", a.password}}, access);
    ASSERT_EQ(changed.status, 200) << changed.body;
    sign_in(a.email, "next-password", &status);
    EXPECT_EQ(status, 200);
    expect_ended(other, "the other sign-in");
}

TEST(Auth, RecoveryLinkHandsThePkceCodeToTheApp)
{
    Account a = confirmed_account("pkce");
    const std::string verifier = tallyra::hex(tallyra::random_bytes(56));
    const std::string challenge = tallyra::base64url_encode(tallyra::sha256(verifier));
    Reply asked = send(
        {.path = "/auth/v1/recover?redirect_to=tallyra%3A%2F%2Freset-password",
         .body = json{{"email", a.email}, {"code_challenge", challenge}, {"code_challenge_method", "s256"}}.dump()});
    ASSERT_EQ(asked.status, 200) << asked.body;
    auto mails = wait_for_mails(a.email, 1);
    ASSERT_EQ(mails.size(), 1u);

    // Following the link redirects to the app with a one-time PKCE code.
    auto slash = mails[0].link.find('/', std::string("http://").size());
    httplib::Client browser(mails[0].link.substr(0, slash));
    auto followed = browser.Get(mails[0].link.substr(slash).c_str());
    ASSERT_TRUE(followed);
    EXPECT_EQ(followed->status, 303);
    std::smatch m;
    const std::string location = followed->get_header_value("Location");
    ASSERT_TRUE(std::regex_match(location, m, std::regex(R"(tallyra://reset-password\?code=([A-Za-z0-9-]+))")))
        << location;
    const std::string code = m[1];

    EXPECT_EQ(post("/auth/v1/token?grant_type=pkce", {{"auth_code", code}, {"code_verifier", verifier + "x"}})
                  .json_body()["error_code"],
              "bad_code_verifier");
    Reply exchanged = post("/auth/v1/token?grant_type=pkce", {{"auth_code", code}, {"code_verifier", verifier}});
    ASSERT_EQ(exchanged.status, 200) << exchanged.body;
    EXPECT_EQ(exchanged.json_body()["user"]["id"], a.id);
    EXPECT_EQ(claims_of(exchanged.json_body()["access_token"])["amr"][0]["method"], "recovery");
    EXPECT_EQ(post("/auth/v1/token?grant_type=pkce", {{"auth_code", code}, {"code_verifier", verifier}}).status, 404);

    // The link itself is single-use too.
    auto again = browser.Get(mails[0].link.substr(slash).c_str());
    ASSERT_TRUE(again);
    EXPECT_NE(again->get_header_value("Location").find("error_code=otp_expired"), std::string::npos);
}

TEST(Auth, RefreshTokensRotateAndASpentOneEndsTheSession)
{
    Account a = confirmed_account("refresh");
    const std::string first = a.session["refresh_token"];
    Reply r1 = refresh(first);
    ASSERT_EQ(r1.status, 200) << r1.body;
    const std::string second = r1.json_body()["refresh_token"];
    EXPECT_NE(second, first);

    // A client that lost the answer may present the parent again at once and gets the same child.
    Reply retry = refresh(first);
    ASSERT_EQ(retry.status, 200) << retry.body;
    EXPECT_EQ(retry.json_body()["refresh_token"], second);

    Reply r2 = refresh(second);
    ASSERT_EQ(r2.status, 200);
    const std::string third = r2.json_body()["refresh_token"];

    // The grandparent is spent: refused, and the whole session with it.
    Reply reused = refresh(first);
    EXPECT_EQ(reused.status, 400);
    EXPECT_EQ(reused.json_body()["error_code"], "refresh_token_already_used");
    EXPECT_EQ(refresh(third).json_body()["error_code"], "refresh_token_already_used");

    // Tokens are not stored in clear.
    Db db;
    EXPECT_EQ(db.value("select count(*) from auth.refresh_tokens where token_hash = $1 or nonce = $1", {third}), "0");
    EXPECT_EQ(refresh("not-a-token-at-all").json_body()["error_code"], "refresh_token_not_found");
}

TEST(Auth, LogoutEndsTheSession)
{
    Account a = confirmed_account("logout");
    const std::string access = a.session["access_token"];
    Reply me = send({.method = "GET", .path = "/auth/v1/user", .bearer = access});
    ASSERT_EQ(me.status, 200);
    EXPECT_EQ(me.json_body()["email"], a.session["user"]["email"]);

    Reply out = send({.path = "/auth/v1/logout", .bearer = access});
    EXPECT_EQ(out.status, 204);
    EXPECT_TRUE(out.body.empty());
    Reply after = send({.method = "GET", .path = "/auth/v1/user", .bearer = access});
    EXPECT_EQ(after.status, 403);
    EXPECT_EQ(after.json_body()["error_code"], "session_not_found");
    EXPECT_EQ(post("/auth/v1/token?grant_type=refresh_token", {{"refresh_token", a.session["refresh_token"]}}).status,
              400);
}

TEST(Auth, MailboxListsTheCodesAtItsSecretAddress)
{
    const std::string email = fresh_email("mailbox");
    ASSERT_EQ(post("/auth/v1/signup", {{"email", email}, {"password", "secret1"}}).status, 200);
    const std::string code = wait_for_mails(email, 1).at(0).code;
    std::string lower = email;
    std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
    const std::string secret_path = env("TALLYRA_MAILBOX_URL").substr(env("TALLYRA_URL").size());
    const std::string filter = "?to=" + httplib::detail::encode_query_param(lower);
    Reply page = send({.method = "GET", .path = secret_path + filter, .with_apikey = false});
    EXPECT_EQ(page.status, 200);
    EXPECT_NE(page.body.find(code), std::string::npos);
    for (const Reply &listing : {send({.method = "GET", .path = secret_path + ".json" + filter, .with_apikey = false}),
                                 send({.method = "GET",
                                 .path = "/mailbox.json" + filter,
                                 .extra = {{"apikey", env("TALLYRA_SERVICE_ROLE_KEY")}}})}) {
        ASSERT_EQ(listing.json_body().size(), 1u) << listing.body;
        EXPECT_EQ(listing.json_body()[0]["code"], code);
        EXPECT_EQ(listing.json_body()[0]["kind"], "signup");
    }
}

namespace {

// A gateway of its own, on its own database, with limits tight enough to reach in a test. It listens on a
// Unix socket as behind the proxy, so that each request may name its client address (X-Real-IP).
class AuthLimits : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        db_name = "gateway_auth_test_" + std::to_string(::getpid());
        ASSERT_EQ(create_scratch_database(db_name), "");
        namespace fs = std::filesystem;
        mailbox = (fs::temp_directory_path() / (db_name + "-mail")).string();
        std::string folder = (fs::temp_directory_path() / (db_name + "-XXXXXX")).string();
        ASSERT_NE(::mkdtemp(folder.data()), nullptr);
        const std::string socket = folder + "/gateway.sock";
        ASSERT_EQ(start_gateway(db_name, mailbox,
                                {"--socket", socket, "--email-per-hour", "6", "--email-reserved-for-recovery", "2",
                                 "--mail-requests-burst", "3", "--mail-requests-per-hour", "1", "--password-attempts",
                                 "5", "--rate-burst", "1000"},
                                pid),
                  socket)
            << "the private gateway did not start";
        base = "unix:" + socket;
    }

    static void TearDownTestSuite()
    {
        stop_gateway(pid);
        drop_scratch_database(db_name);
        std::filesystem::remove_all(std::filesystem::path(base.substr(5)).parent_path());
        std::filesystem::remove_all(mailbox);
    }

    void SetUp() override { Db(db_name).value("delete from auth.mail_log"); }

    static Reply post_from(const std::string &client, const std::string &path, const json &body)
    {
        return send({.path = path, .body = body.dump(), .extra = {{"X-Real-IP", client}}}, base);
    }

    static inline std::string db_name, mailbox, base;
    static inline pid_t pid = -1;
};

} // namespace

TEST_F(AuthLimits, OneClientCannotSpendTheProjectsMail)
{
    // Forty sign-ups of new addresses from one client: its burst is taken, the rest refused at once.
    std::vector<std::string> accepted;
    int limited = 0;
    for (int i = 0; i < 40; ++i) {
        const std::string email = fresh_email("flood");
        Reply r = post_from("10.9.0.1", "/auth/v1/signup", {{"email", email}, {"password", "secret1"}});
        if (r.status == 200)
            accepted.push_back(email);
        else if (r.status == 429 && r.json_body()["error_code"] == "over_request_rate_limit")
            ++limited;
    }
    EXPECT_EQ(accepted.size(), 3u);
    EXPECT_EQ(limited, 37);
    for (const auto &email : accepted)
        wait_for_mails(email, 1, mailbox);

    // Sign-ups from other clients stop where the share kept for recovery begins (4 of the 6 an hour),
    // and say so in the answer.
    const std::string late = fresh_email("late");
    EXPECT_EQ(post_from("10.9.0.2", "/auth/v1/signup", {{"email", late}, {"password", "secret1"}}).status, 200);
    wait_for_mails(late, 1, mailbox);
    Reply over = post_from("10.9.0.3", "/auth/v1/signup", {{"email", fresh_email("over")}, {"password", "secret1"}});
    EXPECT_EQ(over.status, 429);
    EXPECT_EQ(over.json_body()["msg"], "email rate limit exceeded");

    // A user who forgot the password still gets the code, and so does the next one.
    for (const char *tag : {"forgot", "forgot-too"}) {
        Account a = confirmed_account(tag, "first-password", base);
        EXPECT_EQ(post_from("10.9.1.1", "/auth/v1/recover", {{"email", a.email}}).status, 200);
        EXPECT_EQ(wait_for_mails(a.email, 1, mailbox).size(), 1u) << tag;
    }
    // With the whole quota spent, the answer says so rather than promising a mail.
    Account third = confirmed_account("forgot-last", "first-password", base);
    Reply spent = post_from("10.9.1.2", "/auth/v1/recover", {{"email", third.email}});
    EXPECT_EQ(spent.status, 429);
    EXPECT_EQ(spent.json_body()["error_code"], "over_email_send_rate_limit");
}

TEST_F(AuthLimits, AMailThatCannotGoIsCounted)
{
    Account a = confirmed_account("unlucky", "first-password", base);
    // The quota is spent between the answer and the mail: another sender holds the quota's lock while
    // it logs a full hour of mail, so the request finds room and the mail worker finds none.
    Db sender(db_name);
    ASSERT_TRUE(sender.run("begin"));
    ASSERT_TRUE(sender.run("select pg_advisory_xact_lock(7261001)"));
    ASSERT_TRUE(sender.run("insert into auth.mail_log (recipient, kind) "
                           "select 'someone@example.com', 'signup' from generate_series(1, 6)"));
    EXPECT_EQ(post_from("10.9.2.1", "/auth/v1/recover", {{"email", a.email}}).status, 200);
    ASSERT_TRUE(sender.run("commit"));

    Db db(db_name);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (db.value("select count(*) from auth.undelivered_mail where kind = 'recovery'") == "0"
           && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(db.value("select reason from auth.undelivered_mail where kind = 'recovery'"),
              "email rate limit exceeded");
    EXPECT_TRUE(mails_to(a.email, mailbox).empty());
}

TEST_F(AuthLimits, PasswordGuessesAreBoundedPerAccount)
{
    Account a = confirmed_account("guessed", "right-password", base);
    // 160 wrong passwords from five client addresses at once: five are tried, the rest refused.
    std::atomic<int> tried{0}, refused{0};
    std::vector<std::thread> clients;
    for (int c = 0; c < 5; ++c)
        clients.emplace_back([&, c] {
            for (int i = 0; i < 32; ++i) {
                Reply r = post_from("10.8.0." + std::to_string(c), "/auth/v1/token?grant_type=password",
                                    {{"email", a.email}, {"password", "guess-" + std::to_string(i)}});
                if (r.status == 400 && r.json_body()["error_code"] == "invalid_credentials")
                    ++tried;
                else if (r.status == 429 && r.json_body()["error_code"] == "over_request_rate_limit")
                    ++refused;
            }
        });
    for (auto &t : clients)
        t.join();
    EXPECT_EQ(tried, 5);
    EXPECT_EQ(refused, 155);

    // The right password waits for the window to end like any other.
    auto right = [&] {
        return post_from("10.8.1.1", "/auth/v1/token?grant_type=password",
                         {{"email", a.email}, {"password", "right-password"}});
    };
    EXPECT_EQ(right().status, 429);
    // An address without an account is refused alike, so the refusal tells nothing.
    const std::string nobody = fresh_email("nobody");
    std::vector<int> statuses;
    for (int i = 0; i < 6; ++i)
        statuses.push_back(
            post_from("10.8.1.2", "/auth/v1/token?grant_type=password", {{"email", nobody}, {"password", "guess"}})
                .status);
    EXPECT_EQ(statuses, (std::vector<int>{400, 400, 400, 400, 400, 429}));

    Db db(db_name);
    db.value("update auth.password_attempts set window_start = now() - interval '1 hour' where email = lower($1)",
             {a.email});
    Reply signed_in = right();
    EXPECT_EQ(signed_in.status, 200) << signed_in.body;
    EXPECT_EQ(db.value("select count(*) from auth.password_attempts where email = lower($1)", {a.email}), "0")
        << "a right password starts the count afresh";
}
