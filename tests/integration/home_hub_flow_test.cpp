// The home hub in the real window against the local stack: a signed-in account's taps land in the
// usage counters and the analytics collector, banners come from the stack's storage, sign-out returns
// to the onboarding pages even with the backend gone.
#include "../support/app_driver.h"
#include "backend/auth_client.h"
#include "backend/backend_client.h"
#include "core/channels.h"
#include "fake_http_server.h"
#include "stack_support.h"
#include "state/analytics.h"
#include "state/preference_keys.h"
#include "state/preferences_store.h"
#include "state/secure_store.h"

#include <gtest/gtest.h>

using namespace tallyra;
using namespace tallyra::test;
using namespace Qt::Literals::StringLiterals;

namespace {

Destination home(const QString &uid, const QString &htno, const QString &email, bool isStudent)
{
    return Destination{u"Home"_s,
                       {{u"uid"_s, uid},
                        {u"hallTicketNumber"_s, htno},
                        {u"name"_s, isStudent ? u"ANUMULA SAI PRIYA"_s : u"No Name"_s},
                        {u"activeYear"_s, u"4"_s},
                        {u"activeSemester"_s, u"8"_s},
                        {u"department"_s, u"CSE"_s},
                        {u"email"_s, email},
                        {u"gender"_s, u"FEMALE"_s},
                        {u"isStudent"_s, isStudent}}};
}

class HomeHubFlow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(stackEnvironment().isEmpty()) << "no local stack";
        app = std::make_unique<AppDriver>(unowned(stack::client()));
        // Nothing leaves for a browser or a share sheet during the tests.
        app->plugins().setMethodHandler(
            channels::urlLauncher,
            [](const QString &, const QVariantMap &, ReplyCallback reply) { reply(ChannelReply::success(true)); });
    }

    void TearDown() override { app.reset(); }

    // A new confirmed account, signed in; its uid.
    QString signIn(const QString &email)
    {
        stack::createConfirmedUser(email, u"secret1"_s);
        await(stack::client().auth().signInWithPassword(email, u"secret1"_s));
        return stack::client().auth().currentUser()->id;
    }

    // Sends this run's analytics to the stack's collector under an application id of its own.
    QString collectAnalytics()
    {
        const QString appId =
            u"1:%1:macos:home%2"_s.arg(QCoreApplication::applicationPid()).arg(QDateTime::currentMSecsSinceEpoch());
        QVariantMap options = analytics::projectOptions();
        options.insert(u"collectorUrl"_s, stack::env("TALLYRA_URL") + u"/mp/collect"_s);
        options.insert(u"appId"_s, appId);
        const ChannelReply reply = await(app->plugins().call(channels::analyticsCore, u"initializeCore"_s, options));
        EXPECT_TRUE(reply.ok) << reply.error.toStdString();
        analytics::setCollectionEnabled(app->plugins(), true);
        return appId;
    }

    // The tiles' events (the two feature families) this run sent to the collector, in order.
    static QString collected(const QString &appId)
    {
        return stack::sql(u"select coalesce(string_agg(name || ':' || (params ->> 'feature'), ',' order by id), '') "
                          "from analytics.events where firebase_app_id = '%1' "
                          "and name in ('qa_features', 'adv_features')"_s.arg(appId));
    }

    std::unique_ptr<AppDriver> app;
};

} // namespace

TEST_F(HomeHubFlow, EveryTileLandsInTheCountersAndTheCollectorThenOpensItsScreen)
{
    const QString appId = collectAnalytics();
    const QString htno = u"160121733001"_s;
    for (const bool isStudent : {true, false}) {
        SCOPED_TRACE(isStudent ? "student" : "other user");
        const QString uid = signIn(stack::uniqueEmail(isStudent ? "hubstudent" : "hubother"));
        app->start(home(uid, htno, u"someone@example.com"_s, isStudent));
        const struct {
            const char *label, *screen;
        } tiles[] = {{"SGPA Calculator", "SgpaCalculator"},
                     {"CGPA Calculator", "CgpaCalculator"},
                     {"Search Results", "SearchStudentScreen"},
                     {"Colleges", "CollegeRanking"},
                     {"Departments", "DepartmentRanking"},
                     {"Students", "StudentRanking"},
                     {"Semesters", "SemesterAnalytics"},
                     {"Subjects", "SubjectAnalytics"},
                     {"Gender Ratio", "StudentBody"}};
        for (const auto &[label, screen] : tiles) {
            QQuickItem *tile = app->find(u"tile "_s + QString::fromLatin1(label));
            ASSERT_TRUE(tile) << label;
            if (!AppDriver::shown(tile))
                continue;
            // A notice the last screen left (the filters' "Note!") lies over the bottom tiles until it goes.
            app->notices().clear();
            app->click(tile);
            ASSERT_TRUE(waitFor([&] { return app->navigator().currentPage() == QString::fromLatin1(screen); }))
                << label;
            app->navigator().pop();
            app->waitForPage(u"Home"_s);
        }
        const QString number = isStudent ? htno : QString();
        QStringList expected;
        for (const char *feature :
             {"cgpa_calculator", "college_ranking", "department_ranking", "gender_ratio", "search_results",
              "semester_analytics", "sgpa_calculator", "student_ranking", "subject_analytics"}) {
            if (!isStudent && QByteArray(feature).endsWith("gpa_calculator"))
                continue;
            expected << u"%1=1:%2"_s.arg(QString::fromLatin1(feature), number);
        }
        EXPECT_TRUE(waitFor([&] { return stack::featureCounts(uid) == expected.join(u','); }, std::chrono::seconds(15)))
            << stack::featureCounts(uid).toStdString();
    }
    const QString student = u"qa_features:SGPA Calculator,qa_features:CGPA Calculator,qa_features:Search Results,"
                            "adv_features:College Ranking,adv_features:Department Ranking,"
                            "adv_features:Student Ranking,adv_features:Semester Analytics,"
                            "adv_features:Subject Analytics,adv_features:Gender Ratio"_s;
    const QString other = student.section(u',', 2);
    EXPECT_TRUE(waitFor([&] { return collected(appId) == student + u',' + other; }, std::chrono::seconds(30)))
        << collected(appId).toStdString();
}

TEST_F(HomeHubFlow, SignOutEndsOnOnboardingAndTheNextStartPrefillsTheEmail)
{
    const QString email = stack::uniqueEmail("hubsignout");
    const QString uid = signIn(email);
    {
        PreferencesStore store = await(PreferencesStore::open(app->plugins()));
        await(store.setString(prefs::hallTicketNumber, u"160121733001"_s));
        await(store.setString(prefs::name, u"ANUMULA SAI PRIYA"_s));
        await(store.setBool(prefs::isStudent, true));
        await(store.setString(prefs::uid, uid));
        await(store.setString(prefs::loginEmail, email));
        ASSERT_TRUE(await(secure_store::savePassword(app->plugins(), u"secret1"_s))) << "no credential store";
    }
    app->start(home(uid, u"160121733001"_s, email, true));
    app->click(app->find(u"settingsButton"_s));
    QObject *drawer = app->popup(u"homeDrawer"_s);
    ASSERT_TRUE(waitFor([&] { return drawer->property("position").toReal() == 1.0; }));
    app->click(app->findInOverlay(u"logoutEntry"_s));
    QObject *dialog = app->popup(u"signOutDialog"_s);
    ASSERT_TRUE(waitFor([&] { return dialog->property("opened").toBool(); }));
    app->click(app->findInOverlay(u"proceedAction"_s));
    ASSERT_TRUE(waitFor([&] { return app->navigator().currentPage() == u"OnBoardingScreen"_s; }));
    EXPECT_EQ(app->navigator().pages(), QStringList{u"OnBoardingScreen"_s});
    EXPECT_FALSE(stack::client().auth().currentSession());
    EXPECT_TRUE(app->notices().current().value(u"title"_s) != u"Signed out"_s) << "nothing went wrong";
    EXPECT_TRUE(waitFor([&] { return stack::featureCounts(uid) == u"logout=1:160121733001"_s; }))
        << stack::featureCounts(uid).toStdString();

    const PreferencesStore store = await(PreferencesStore::open(app->plugins()));
    for (const QString &key : {prefs::hallTicketNumber, prefs::name, prefs::isStudent, prefs::uid})
        EXPECT_FALSE(store.contains(key)) << key.toStdString();
    EXPECT_EQ(store.getString(prefs::loginEmail), email);

    // The next start: onboarding, and the login form offers the e-mail.
    app->navigator().start();
    ASSERT_TRUE(waitFor([&] { return app->navigator().currentPage() == u"OnBoardingScreen"_s; }));
    QQuickItem *login = app->push(destination::loginScreen(QString(), QString(), false, false));
    ASSERT_TRUE(login);
    EXPECT_TRUE(waitFor([&] {
        QQuickItem *field = app->find(u"loginEmailField"_s);
        return field && field->property("text").toString() == email;
    }));
}

TEST_F(HomeHubFlow, SignOutWithTheBackendStoppedStillEndsOnOnboarding)
{
    // The app reaches the stack through a relay, which goes away once the user is signed in.
    const QString stackUrl = stack::env("TALLYRA_URL");
    auto relay = std::make_unique<FakeHttpServer>([&](const FakeRequest &request) {
        QList<QPair<QByteArray, QByteArray>> headers;
        for (const QByteArray name : {QByteArray("apikey"), QByteArray("authorization"), QByteArray("content-type")})
            if (request.headers.contains(name))
                headers.append({name, request.header(name)});
        const stack::HttpAnswer answer =
            stack::http(request.method, stackUrl + QString::fromUtf8(request.target), request.body, headers);
        return FakeResponse::json(answer.status, answer.body);
    });
    ASSERT_TRUE(relay->isListening());
    BackendClient relayed(stack::config(relay->url()), tallyra::test::programPlugins());
    app = std::make_unique<AppDriver>(unowned(relayed));
    const QString email = stack::uniqueEmail("hubgone");
    stack::createConfirmedUser(email, u"secret1"_s);
    await(relayed.auth().signInWithPassword(email, u"secret1"_s));
    ASSERT_TRUE(relayed.auth().currentSession());
    const QString uid = relayed.auth().currentUser()->id;
    {
        PreferencesStore store = await(PreferencesStore::open(app->plugins()));
        await(store.setString(prefs::hallTicketNumber, u"160121733001"_s));
        await(store.setString(prefs::uid, uid));
    }
    app->start(home(uid, u"160121733001"_s, email, true));
    relay.reset();

    app->click(app->find(u"settingsButton"_s));
    QObject *drawer = app->popup(u"homeDrawer"_s);
    ASSERT_TRUE(waitFor([&] { return drawer->property("position").toReal() == 1.0; }));
    app->click(app->findInOverlay(u"logoutEntry"_s));
    QObject *dialog = app->popup(u"signOutDialog"_s);
    ASSERT_TRUE(waitFor([&] { return dialog->property("opened").toBool(); }));
    app->click(app->findInOverlay(u"proceedAction"_s));
    ASSERT_TRUE(
        waitFor([&] { return app->navigator().currentPage() == u"OnBoardingScreen"_s; }, std::chrono::seconds(20)));
    EXPECT_FALSE(relayed.auth().currentSession()) << "the session ends here even when the server cannot be told";
    const PreferencesStore store = await(PreferencesStore::open(app->plugins()));
    EXPECT_FALSE(store.contains(prefs::hallTicketNumber));
    EXPECT_FALSE(store.contains(prefs::uid));
    app.reset();
}

TEST_F(HomeHubFlow, BannersAndDeveloperProfilesComeFromTheStacksStorage)
{
    const QString uid = signIn(stack::uniqueEmail("hubbanners"));
    app->start(home(uid, u"160121733001"_s, u"someone@example.com"_s, true));
    QQuickItem *pager = nullptr;
    ASSERT_TRUE(waitFor(
        [&] {
            pager = app->find(u"bannerPager"_s);
            return pager && pager->property("count").toInt() == 6;
        },
        std::chrono::seconds(15)))
        << "the stack's six banners never came";
    // Each kind loads from the stack's storage: the raster through the on-disk cache.
    ASSERT_TRUE(waitFor(
        [&] {
            QQuickItem *raster = app->find(u"bannerRaster"_s, pager);
            return raster && raster->property("status").toInt() == 1;
        },
        std::chrono::seconds(15)));
    EXPECT_TRUE(waitFor(
        [&] {
            QQuickItem *animation = app->find(u"bannerAnimation"_s, pager);
            return animation && animation->property("ready").toBool();
        },
        std::chrono::seconds(15)));
    EXPECT_TRUE(waitFor([&] {
        QQuickItem *vector = app->find(u"bannerVector"_s, pager);
        return vector && vector->property("status").toInt() == 1;
    }));
    QQuickItem *carousel = app->find(u"notificationBanners"_s);
    EXPECT_TRUE(waitFor([&] { return carousel->property("currentPage").toInt() == 1; }, std::chrono::seconds(7)));

    QQuickItem *page = app->push(destination::developer());
    ASSERT_TRUE(waitFor(
        [&] {
            QQuickItem *name = app->find(u"developerName"_s, page);
            return name && AppDriver::shown(name);
        },
        std::chrono::seconds(15)));
    EXPECT_EQ(app->find(u"developerName"_s, app->find(u"developer aarav"_s, page))->property("text"), u"Aarav Menon"_s);
    EXPECT_EQ(app->find(u"developerName"_s, app->find(u"developer diya"_s, page))->property("text"),
              u"Diya Raghavan"_s);
    QQuickItem *picture = app->find(u"developerPicture"_s, page);
    EXPECT_TRUE(waitFor([&] { return picture->property("status").toInt() == 1; }, std::chrono::seconds(15)));
}
