#include "core/plugin_registry.h"
#include "main/app_services.h"
#include "main/navigator.h"
#include "main_host_window.h"
#include "plugins/preferences_plugin.h"
#include "state/preference_keys.h"
#include "state/preferences_store.h"
#include "test_backend.h"
#include "test_support.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QQuickItem>
#include <gtest/gtest.h>

using namespace tallyra;
using tallyra::test::await;
using tallyra::test::waitFor;

namespace {

struct Stored {
    std::optional<QString> htno, name, uid;
    std::optional<bool> isStudent;
};

class Startup : public ::testing::Test {
protected:
    // Starts the real program's window with these preferences and this session; returns the page it settles on.
    QString launch(bool session, const Stored &stored)
    {
        QFile::remove(host::PreferencesPlugin::storagePath());
        PluginRegistry plugins;
        host::PreferencesPlugin::registerWith(plugins.registrarForPlugin(QStringLiteral("prefs")));
        PreferencesStore store = await(PreferencesStore::open(plugins));
        if (stored.htno)
            await(store.setString(prefs::hallTicketNumber, *stored.htno));
        if (stored.name)
            await(store.setString(prefs::name, *stored.name));
        if (stored.uid)
            await(store.setString(prefs::uid, *stored.uid));
        if (stored.isStudent)
            await(store.setBool(prefs::isStudent, *stored.isStudent));

        // Stands in for the backend: a session or none, and the launch counts it was asked to send.
        backend = std::make_shared<test::TestBackend>(session);
        window = std::make_unique<MainHostWindow>();
        window->awake(backend);
        const bool settled = waitFor([this] {
            const QString page = navigator().currentPage();
            return !page.isEmpty() && page != QLatin1String("SplashScreen");
        });
        EXPECT_TRUE(settled) << "the splash screen never left";
        // Give a launch count, which runs beside the navigation, time to be sent.
        waitFor([] { return false; }, std::chrono::milliseconds(50));
        EXPECT_EQ(shownScreen(), navigator().currentPage()) << "the stack view shows another page";
        return navigator().currentPage();
    }

    Navigator &navigator() const { return AppServices::of(*window->engine()).navigator(); }

    // The screen the window's stack view really shows: its view's type.
    QString shownScreen()
    {
        auto *stack = window->rootObject()
                          ? window->rootObject()->findChild<QQuickItem *>(QStringLiteral("navigationStack"))
                          : nullptr;
        if (!stack)
            return {};
        auto *page = stack->property("currentItem").value<QQuickItem *>();
        if (!page)
            return {};
        return QString::fromLatin1(page->metaObject()->className()).section(QLatin1Char('_'), 0, 0);
    }

    std::unique_ptr<MainHostWindow> window;
    // The last launch's backend, with the counts it was asked to send.
    std::shared_ptr<test::TestBackend> backend;
};

const QString htno = QStringLiteral("236110733001");
const QString uid = QStringLiteral("0b7f3c1e-1111-4222-8333-444455556666");

} // namespace

TEST_F(Startup, WindowIsFixedAtThePortraitSizeCentredTitledAndShown)
{
    launch(false, {});
    ASSERT_TRUE(waitFor([&] { return window->isVisible(); }));
    EXPECT_EQ(window->title(), QStringLiteral("Tallyra"));
    EXPECT_EQ(window->size(), QSize(360, 756));
    EXPECT_EQ(window->minimumSize(), QSize(360, 756));
    EXPECT_EQ(window->maximumSize(), QSize(360, 756));
}

TEST_F(Startup, WithoutSessionOrFinishedEnrolmentTheAppGoesToOnboardingAndCountsNoLaunch)
{
    const struct {
        const char *label;
        bool session;
        Stored stored;
    } cases[] = {
        {"first start", false, {}},
        {"no session but enrolled", false, {htno, QStringLiteral("Asha"), uid, true}},
        {"isStudent missing", true, {htno, QStringLiteral("Asha"), uid, std::nullopt}},
        {"hall ticket number empty", true, {QString(), QStringLiteral("Asha"), uid, true}},
        {"name missing", true, {htno, std::nullopt, uid, true}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(launch(c.session, c.stored), QStringLiteral("OnBoardingScreen")) << c.label;
        EXPECT_TRUE(backend->counts.empty()) << c.label;
        EXPECT_EQ(navigator().pages().size(), 1) << c.label << ": the splash stays off the back stack";
    }
}

TEST_F(Startup, EnrolledStudentOpensTheStudentMainScreenAndCountsOneLaunch)
{
    EXPECT_EQ(launch(true, {htno, QStringLiteral("Asha Reddy"), uid, true}), QStringLiteral("StudentMainScreen"));
    ASSERT_EQ(backend->counts.size(), 1u);
    EXPECT_EQ(backend->counts[0].htno, htno);
    EXPECT_EQ(backend->counts[0].uid, uid);
    EXPECT_EQ(backend->counts[0].feature, QStringLiteral("app_launch"));
    EXPECT_TRUE(backend->counts[0].isStudent);
    EXPECT_EQ(navigator().pages(), QStringList{QStringLiteral("StudentMainScreen")});
}

TEST_F(Startup, OtherUserOpensTheOtherMainScreenAndCountsOneLaunchAsNonStudent)
{
    EXPECT_EQ(launch(true, {QStringLiteral("000000000000"), QString(), uid, false}), QStringLiteral("OtherMainScreen"));
    ASSERT_EQ(backend->counts.size(), 1u);
    EXPECT_FALSE(backend->counts[0].isStudent);
    EXPECT_EQ(backend->counts[0].feature, QStringLiteral("app_launch"));
}

// Screens are opened by their view's file name, so no two modules may hold views of one name; every screen a
// destination names has its view.
TEST(Views, EveryViewNameIsUniqueAcrossTheModulesAndEveryScreenHasOne)
{
    QHash<QString, QString> seen;
    QDirIterator it(QStringLiteral(":/qt/qml/Tallyra"), {QStringLiteral("*.qml")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = QFileInfo(path).completeBaseName();
        EXPECT_FALSE(seen.contains(name))
            << name.toStdString() << " is at " << seen.value(name).toStdString() << " and " << path.toStdString();
        seen.insert(name, path);
    }
    const QString htno = QStringLiteral("160121733001");
    const QList<Destination> destinations{destination::splashScreen(),
                                          destination::onBoardingScreen(),
                                          destination::getStartedPage(),
                                          destination::userRole(),
                                          destination::userInfo1(),
                                          destination::userInfo2(QStringLiteral("21XX1A05")),
                                          destination::invalidHtnoPage({}),
                                          destination::loginScreen({}, {}, true, true),
                                          destination::studentMainScreen({}, {}),
                                          destination::otherMainScreen(),
                                          destination::introToTallyra(),
                                          destination::semesters({}, {}),
                                          destination::subjects({}, {}, {}, {}),
                                          destination::ranks({}),
                                          destination::sgpaCalculator(htno),
                                          destination::cgpaCalculator(htno),
                                          destination::searchStudentScreen(true, htno, {}),
                                          destination::collegeRanking(htno),
                                          destination::departmentRanking(htno),
                                          destination::studentRanking(htno),
                                          destination::semesterAnalytics(htno),
                                          destination::subjectAnalytics(htno),
                                          destination::studentBody(htno),
                                          destination::developer(),
                                          destination::about(),
                                          destination::privacyPolicy(),
                                          destination::termsAndConditions()};
    for (const Destination &destination : destinations)
        EXPECT_FALSE(Navigator::viewUrl(destination.screen).isEmpty()) << destination.screen.toStdString();
}
