// The hub's and the information pages' rules: banner redirects, the share text, the profile card's lines,
// the developers' fallbacks, the support mail link, and the sign-out sequence's clearing.
#include "build_settings.h"
#include "core/channels.h"
#include "core/json_value.h"
#include "core/plugin_registry.h"
#include "pages/developer/developer_profiles.h"
#include "pages/home/profile_lines.h"
#include "pages/home/share_sheet.h"
#include "pages/home/sign_out.h"
#include "pages/privacy_policy/policy_page_state.h"
#include "plugins/preferences_plugin.h"
#include "state/preference_keys.h"
#include "state/preferences_store.h"
#include "test_backend.h"
#include "test_support.h"
#include "widgets/image_button/banner_redirect.h"

#include <QFile>
#include <QUrlQuery>
#include <gtest/gtest.h>

using namespace tallyra;
using tallyra::test::await;

namespace {

const StoredUser storedStudent{QStringLiteral("160121733001"), QStringLiteral("uid-1"), true};

} // namespace

TEST(BannerRedirect, ScreenNamesOpenTheirScreenWithTheStoredValues)
{
    const QVariantMap byNumber{{QStringLiteral("hallTicketNumber"), storedStudent.hallTicketNumber}};
    const struct {
        const char *redirect;
        QVariantMap inputs;
    } screens[] = {
        {"SgpaCalculator", byNumber},
        {"CgpaCalculator", byNumber},
        {"SearchStudentScreen",
         {{QStringLiteral("isStudent"), true},
          {QStringLiteral("hallTicketNumber"), storedStudent.hallTicketNumber},
          {QStringLiteral("uid"), storedStudent.uid}}},
        {"CollegeRanking", byNumber},
        {"DepartmentRanking", byNumber},
        {"StudentRanking", byNumber},
        {"SemesterAnalytics", byNumber},
        {"SubjectAnalytics", byNumber},
        {"StudentBody", byNumber},
    };
    for (const auto &[redirect, inputs] : screens) {
        SCOPED_TRACE(redirect);
        const std::optional<Destination> opened = bannerDestination(QString::fromLatin1(redirect), storedStudent);
        ASSERT_TRUE(opened);
        EXPECT_EQ(opened->screen, QString::fromLatin1(redirect));
        EXPECT_EQ(opened->inputs, inputs);
        EXPECT_FALSE(isWebLink(QString::fromLatin1(redirect)));
    }
    for (const char *other : {"Home", "studentbody", "StudentBody ", "About", ""})
        EXPECT_FALSE(bannerDestination(QString::fromLatin1(other), storedStudent)) << other;
}

TEST(BannerRedirect, OnlyTheTwoWebPrefixesLeaveTheApp)
{
    for (const char *web : {"http://example.com", "https://example.com/results"})
        EXPECT_TRUE(isWebLink(QString::fromLatin1(web))) << web;
    for (const char *not_web : {"HTTPS://example.com", "ftp://example.com", "mailto:a@b.c", "StudentRanking",
                                "file:///etc/passwd", "www.example.com"})
        EXPECT_FALSE(isWebLink(QString::fromLatin1(not_web))) << not_web;
}

TEST(ShareText, NineLinesWithoutAFinalLineFeed)
{
    const QString text = share_sheet::shareText();
    EXPECT_FALSE(text.endsWith(u'\n'));
    const QStringList lines = text.split(u'\n');
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(lines.first(), QString::fromUtf8(settings::websiteUrl));
    EXPECT_EQ(lines[1], QStringLiteral("*Features:*"));
    EXPECT_EQ(lines[4], QStringLiteral("3. College, Department, & Students rankings."));
    EXPECT_EQ(lines[7], QStringLiteral("Download it now from the Play Store: "));
    EXPECT_EQ(lines.last(), QString::fromUtf8(settings::storeUrl));
}

TEST(ProfileLines, YearAndBatchLines)
{
    using namespace profile_lines;
    const struct {
        const char *year, *semester, *line;
    } years[] = {
        {"2", "3", "2nd Year/ 3rd Semester"},
        {"1", "2", "1st Year/ 2nd Semester"},
        {"4", "8", "4th Year/ 8th Semester"},
        {"11", "0", "11th Year/ 0th Semester"},
    };
    for (const auto &[year, semester, line] : years)
        EXPECT_EQ(yearLine(QString::fromLatin1(year), QString::fromLatin1(semester)), QString::fromLatin1(line));

    EXPECT_EQ(batchLine(QStringLiteral("CSE"), QStringLiteral("160120733001")), QStringLiteral("CSE : 2020 - 2024"));
    EXPECT_EQ(batchLine(QStringLiteral("ECE"), QStringLiteral("160105733001")), QStringLiteral("ECE : 2005 - 2009"));
    EXPECT_EQ(batchLine(QStringLiteral("CSE"), QStringLiteral("1601")), QStringLiteral("CSE : 20 - "))
        << "a number too short for a year shows no end year";
}

TEST(DeveloperProfiles, EachFieldFallsBackOnItsOwn)
{
    const JsonValue fallbacks = JsonValue::parse(std::string_view(settings::developerFallbacks));
    const QStringList keys = QString::fromUtf8(settings::developerKeys).split(u';');
    ASSERT_EQ(keys.size(), 2);
    const QString first = keys[0], second = keys[1];
    const auto fallback = [&](const QString &key, const char *field) {
        return fallbacks.value(key).value(field).toString();
    };

    const JsonValue developers =
        JsonValue::parse(QStringLiteral(R"({"%1":{"name":"Only A Name","pic":null},"someone":{"name":"Not Shown"}})")
                             .arg(first)
                             .toUtf8());
    const QVariantList profiles = developerProfiles(developers);
    ASSERT_EQ(profiles.size(), 2);
    const QVariantMap a = profiles[0].toMap(), b = profiles[1].toMap();
    EXPECT_EQ(a.value(QStringLiteral("key")), first);
    EXPECT_EQ(a.value(QStringLiteral("name")), QStringLiteral("Only A Name"));
    EXPECT_EQ(a.value(QStringLiteral("pic")), fallback(first, "pic"));
    EXPECT_EQ(a.value(QStringLiteral("github")), fallback(first, "github"));
    EXPECT_EQ(a.value(QStringLiteral("linkedin")), fallback(first, "linkedin"));
    // The second developer is missing altogether: every field is his fallback.
    EXPECT_EQ(b.value(QStringLiteral("key")), second);
    for (const char *field : {"pic", "name", "github", "linkedin"})
        EXPECT_EQ(b.value(QString::fromLatin1(field)), fallback(second, field)) << field;
}

TEST(SupportMail, TheLinkCarriesSubjectAndBodyEncoded)
{
    const QUrl link = PolicyPageState::mailLink(QStringLiteral("Terms and Conditions Inquiry"));
    EXPECT_EQ(link.scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(link.path(), QString::fromUtf8(settings::supportEmail));
    EXPECT_EQ(link.toString(QUrl::FullyEncoded),
              QStringLiteral("mailto:%1?subject=Terms%20and%20Conditions%20Inquiry&body=Hello%2C")
                  .arg(QString::fromUtf8(settings::supportEmail)));
    const QUrlQuery query(link);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
              QStringLiteral("Terms and Conditions Inquiry"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded), QStringLiteral("Hello,"));
}

namespace {

// The plug-ins the sign-out talks to: real preferences, a keychain in memory, a Google account whose
// sign-out succeeds or fails.
class SignOut : public ::testing::Test {
protected:
    void SetUp() override
    {
        QFile::remove(host::PreferencesPlugin::storagePath());
        keychain.clear();
        googleSignOuts = 0;
        PluginRegistry &registry = plugins;
        host::PreferencesPlugin::registerWith(registry.registrarForPlugin(QStringLiteral("prefs")));
        registry.setMethodHandler(channels::secureStorage,
                                  [this](const QString &method, const QVariantMap &args, ReplyCallback reply) {
                                      const QString key = args.value(QStringLiteral("key")).toString();
                                      const bool read = method == QLatin1String("read");
                                      reply(ChannelReply::success(read ? keychain.value(key) : QVariant(true)));
                                  });
        registry.setMethodHandler(
            channels::googleSignIn, [this](const QString &, const QVariantMap &, ReplyCallback reply) {
                ++googleSignOuts;
                reply(googleFails ? ChannelReply::failure(QStringLiteral("no account")) : ChannelReply::success());
            });
    }

    void signedInStudent(bool savedCredentials)
    {
        PreferencesStore store = await(PreferencesStore::open(plugins));
        await(store.setString(prefs::hallTicketNumber, QStringLiteral("160121733001")));
        await(store.setString(prefs::name, QStringLiteral("ANUMULA SAI PRIYA")));
        await(store.setBool(prefs::isStudent, true));
        await(store.setString(prefs::uid, QStringLiteral("uid-1")));
        await(store.setString(prefs::year, QStringLiteral("2021")));
        if (savedCredentials) {
            await(store.setString(prefs::loginEmail, QStringLiteral("priya@example.com")));
            keychain.insert(prefs::loginPassword, QStringLiteral("secret1"));
        }
    }

    PluginRegistry plugins;
    QVariantMap keychain;
    int googleSignOuts = 0;
    bool googleFails = false;
};

} // namespace

TEST_F(SignOut, ClearsEverythingButTheSavedLoginEmail)
{
    for (const bool saved : {true, false}) {
        SCOPED_TRACE(saved ? "with saved credentials" : "without saved credentials");
        SetUp();
        signedInStudent(saved);
        // The test backend has no authentication service: that step fails, and the others still run.
        auto backend = std::make_shared<test::TestBackend>(true);
        EXPECT_FALSE(await(signOutEverywhere(backend, plugins)));
        EXPECT_EQ(googleSignOuts, 1);
        const PreferencesStore store = await(PreferencesStore::open(plugins));
        for (const QString &key : {prefs::hallTicketNumber, prefs::name, prefs::isStudent, prefs::uid, prefs::year})
            EXPECT_FALSE(store.contains(key)) << key.toStdString();
        EXPECT_EQ(store.getString(prefs::loginEmail),
                  saved ? std::optional<QString>(QStringLiteral("priya@example.com")) : std::nullopt);
        EXPECT_EQ(keychain.value(prefs::loginPassword), saved ? QVariant(QStringLiteral("secret1")) : QVariant());
    }
}

TEST_F(SignOut, AFailedGoogleSignOutStillClearsThePreferences)
{
    signedInStudent(true);
    googleFails = true;
    auto backend = std::make_shared<test::TestBackend>(true);
    EXPECT_FALSE(await(signOutEverywhere(backend, plugins)));
    const PreferencesStore store = await(PreferencesStore::open(plugins));
    EXPECT_FALSE(store.contains(prefs::hallTicketNumber));
    EXPECT_EQ(store.getString(prefs::loginEmail), QStringLiteral("priya@example.com"));
}
