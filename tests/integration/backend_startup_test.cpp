// The real program's start-up against the local stack: a stored session and a finished enrolment lead
// straight to the student main screen with one launch counted in the database; a stored session that
// cannot be read leads to onboarding.
#include "backend/auth_client.h"
#include "backend/backend_client.h"
#include "main/app_services.h"
#include "main/navigator.h"
#include "main_host_window.h"
#include "stack_support.h"
#include "state/preference_keys.h"
#include "state/preferences_store.h"

using namespace tallyra;
using namespace tallyra::test::stack;
using tallyra::test::await;
using tallyra::test::registerAccountPlugins;
using tallyra::test::waitFor;

namespace {

const QString htno = QStringLiteral("160121733001");

class BackendStartup : public ::testing::Test {
protected:
    // A signed-in user whose session is left in the preferences, as a previous run of the app leaves it.
    QString storeSignedInUser()
    {
        const QString email = uniqueEmail("startup");
        createConfirmedUser(email, QStringLiteral("startup-pass-1"));
        BackendClient previousRun(config(), tallyra::test::programPlugins());
        await(previousRun.initialize());
        await(previousRun.auth().signInWithPassword(email, QStringLiteral("startup-pass-1")));
        return previousRun.auth().currentUser()->id;
    }

    void storeEnrolment(const QString &uid)
    {
        PreferencesStore store = await(PreferencesStore::open(test::plugins()));
        await(store.setString(prefs::hallTicketNumber, htno));
        await(store.setString(prefs::name, QStringLiteral("ANUMULA SAI PRIYA")));
        await(store.setBool(prefs::isStudent, true));
        await(store.setString(prefs::uid, uid));
    }

    // Starts the program's window over a client of the stack, as a fresh run of the app does.
    QString launchAndSettle()
    {
        const auto plugins = std::make_shared<PluginRegistry>();
        client = std::make_unique<BackendClient>(config(), plugins);
        window = std::make_unique<MainHostWindow>(plugins);
        window->awake(unowned(*client));
        Navigator &navigator = AppServices::of(*window->engine()).navigator();
        EXPECT_TRUE(waitFor(
            [&] {
                const QString page = navigator.currentPage();
                return !page.isEmpty() && page != QLatin1String("SplashScreen");
            },
            std::chrono::seconds(20)));
        return navigator.currentPage();
    }

    QString launches(const QString &uid)
    {
        return sql(QStringLiteral(
                       "select coalesce(sum(count), 0) || ':' || coalesce(max(htno), '') from tallyra.feature_usage "
                       "where uid = '%1' and feature = 'app_launch'")
                       .arg(uid));
    }

    void TearDown() override { window.reset(); }

    std::unique_ptr<BackendClient> client;
    std::unique_ptr<MainHostWindow> window;
};

} // namespace

TEST_F(BackendStartup, AStoredSessionOpensTheStudentMainScreenAndCountsOneLaunch)
{
    registerAccountPlugins(test::plugins());
    const QString uid = storeSignedInUser();
    storeEnrolment(uid);
    EXPECT_EQ(launchAndSettle(), QStringLiteral("StudentMainScreen"));
    EXPECT_TRUE(client->auth().currentSession()) << "restored by the app's backend client";
    ASSERT_TRUE(waitFor([&] { return launches(uid) == QStringLiteral("1:%1").arg(htno); }, std::chrono::seconds(15)))
        << launches(uid).toStdString();
    waitFor([] { return false; }, std::chrono::milliseconds(500));
    EXPECT_EQ(launches(uid), QStringLiteral("1:%1").arg(htno)) << "exactly one";
}

TEST_F(BackendStartup, AnUnreadableStoredSessionLeadsToOnboarding)
{
    registerAccountPlugins(test::plugins());
    const QString uid = storeSignedInUser();
    storeEnrolment(uid);
    {
        PreferencesStore store = await(PreferencesStore::open(test::plugins()));
        await(store.setString(prefs::sessionKey(config().url), QStringLiteral("{\"access_token\":\"eyJ")));
    }
    EXPECT_EQ(launchAndSettle(), QStringLiteral("OnBoardingScreen"));
    EXPECT_FALSE(client->auth().currentSession());
    EXPECT_FALSE(await(PreferencesStore::open(test::plugins())).getString(prefs::sessionKey(config().url)))
        << "the unreadable value is removed";
    waitFor([] { return false; }, std::chrono::milliseconds(500));
    EXPECT_EQ(launches(uid), QStringLiteral("0:"));
}
