// The home hub shown on its own in the real window, over a stand-in backend that serves banners (a
// raster, a vector and an animation picture) and the developers' profiles; the platform's share sheet,
// URL opener and analytics are recorded instead of reached.
#include "app_driver.h"
#include "backend/backend_client.h"
#include "config/theme/app_theme.h"
#include "core/channels.h"
#include "fake_http_server.h"
#include "state/preference_keys.h"
#include "state/preferences_store.h"

#include "build_settings.h"

#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace tallyra;
using namespace tallyra::test;
using namespace Qt::Literals::StringLiterals;

namespace {

FakeHttpServer *server = nullptr;
BackendClient *client = nullptr;

struct HomeInputs {
    QString uid, hallTicketNumber, name, activeYear, activeSemester, department, email, gender;
    bool isStudent;

    Destination destination() const
    {
        return Destination{u"Home"_s,
                           {{u"uid"_s, uid},
                            {u"hallTicketNumber"_s, hallTicketNumber},
                            {u"name"_s, name},
                            {u"activeYear"_s, activeYear},
                            {u"activeSemester"_s, activeSemester},
                            {u"department"_s, department},
                            {u"email"_s, email},
                            {u"gender"_s, gender},
                            {u"isStudent"_s, isStudent}}};
    }
};

const HomeInputs student{u"uid-student"_s,
                         u"160120733001"_s,
                         u"ANUMULA SAI PRIYA"_s,
                         u"2"_s,
                         u"3"_s,
                         u"CSE"_s,
                         u"priya@example.com"_s,
                         u"FEMALE"_s,
                         true};
const HomeInputs other{u"uid-other"_s,
                       QString::fromLatin1(settings::demoHtno),
                       u"No Name"_s,
                       u"4"_s,
                       u"8"_s,
                       u"CSE"_s,
                       u"parent@example.com"_s,
                       u"MALE"_s,
                       false};

QByteArray rasterPicture()
{
    QImage image(320, 180, QImage::Format_RGB32);
    image.fill(QColor(0x1c, 0x2f, 0x3f));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data();
}

QByteArray asset(const QString &path)
{
    QFile file(u":/qt/qml/Tallyra/"_s + path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// Answers of the stand-in backend; tests change them before they open a screen.
struct Answers {
    FakeResponse developers = FakeResponse::json(500, R"({"code":"XX000","message":"down"})");
    // False: the banners' call is never answered.
    bool banners = true;
};
Answers answers;

FakeResponse file(QByteArray body, QByteArray type)
{
    FakeResponse response{200, std::move(body)};
    response.headers = {{"Content-Type", type}};
    return response;
}

class HomeHub : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        server = new FakeHttpServer;
        BackendConfig config;
        config.url = server->url();
        config.anonKey = u"test-anon-key"_s;
        client = new BackendClient(config, tallyra::test::programPlugins());
        server->setHandler([](const FakeRequest &request) {
            const QString path = request.path();
            if (path == u"/rest/v1/rpc/get_active_banners"_s) {
                if (!answers.banners)
                    return FakeResponse::never();
                const QString base = server->url();
                return FakeResponse::json(
                    200, u"{\"banners\":[{\"image_url\":\"%1/b/one.png\",\"redirect_url\":\"StudentBody\"},"
                         "{\"image_url\":\"%1/b/two.svg\",\"redirect_url\":\"https://example.com/news\"},"
                         "{\"image_url\":\"%1/b/three.JSON\",\"redirect_url\":\"Home\"}]}"_s.arg(base)
                             .toUtf8());
            }
            if (path == u"/rest/v1/rpc/get_developers_profile"_s)
                return answers.developers;
            if (path == u"/b/one.png"_s)
                return file(rasterPicture(), "image/png");
            if (path == u"/b/two.svg"_s)
                return file(R"(<svg xmlns="http://www.w3.org/2000/svg" width="160" height="90">)"
                            R"(<rect width="160" height="90" fill="#23c062"/></svg>)",
                            "image/svg+xml");
            if (path == u"/b/three.JSON"_s)
                return file(asset(u"assets/animations/BoltAnimation2.json"_s), "application/json");
            return FakeResponse::json(404, R"({"code":"PGRST202","message":"unknown"})");
        });
    }

    void SetUp() override
    {
        answers = Answers{};
        backend = std::make_shared<TestBackend>(false, client);
        app = std::make_unique<AppDriver>(backend);
        recordPlatform();
    }

    void TearDown() override { app.reset(); }

    // Replaces the host's analytics, share and URL plug-ins by recorders.
    void recordPlatform()
    {
        PluginRegistry &registry = app->plugins();
        registry.setMethodHandler(
            channels::analytics, [this](const QString &method, const QVariantMap &args, ReplyCallback reply) {
                if (method == u"logEvent"_s) {
                    const QVariantMap parameters = args.value(u"parameters"_s).toMap();
                    events.append({args.value(u"name"_s).toString(), parameters.value(u"feature"_s).toString(),
                                   int(backend->counts.size()), app->navigator().pages().size()});
                }
                reply(ChannelReply::success());
            });
        registry.setMethodHandler(channels::share,
                                  [this](const QString &, const QVariantMap &args, ReplyCallback reply) {
                                      shared.append(args);
                                      reply(ChannelReply::success(shareOutcome));
                                  });
        registry.setMethodHandler(channels::urlLauncher,
                                  [this](const QString &, const QVariantMap &args, ReplyCallback reply) {
                                      launched.append(args.value(u"url"_s).toString());
                                      reply(ChannelReply::success(urlOpens));
                                  });
    }

    QQuickItem *openHome(const HomeInputs &inputs) { return app->start(inputs.destination()); }

    // The banner button that shows the picture called `name`.
    QQuickItem *bannerButton(const QString &name) const
    {
        QQuickItem *item = app->find(name);
        while (item && !item->property("redirectUrl").isValid())
            item = item->parentItem();
        EXPECT_TRUE(item) << name.toStdString() << " is on no banner";
        return item;
    }

    void openDrawer()
    {
        app->click(app->find(u"settingsButton"_s));
        QObject *drawer = app->popup(u"homeDrawer"_s);
        ASSERT_TRUE(drawer);
        ASSERT_TRUE(waitFor([&] { return drawer->property("position").toReal() == 1.0; })) << "the drawer stayed shut";
    }

    QString text(const QString &name, QQuickItem *root = nullptr)
    {
        QQuickItem *item = root ? app->find(name, root) : app->findInOverlay(name);
        return item ? item->property("text").toString() : u"<no %1>"_s.arg(name);
    }

    struct Event {
        QString name, feature;
        int countsBefore;
        qsizetype pagesBefore;
    };

    std::shared_ptr<TestBackend> backend;
    std::unique_ptr<AppDriver> app;
    QList<Event> events;
    QList<QVariantMap> shared;
    QStringList launched;
    bool urlOpens = true;
    // What the share sheet answers: "copied" from a desktop without one.
    QString shareOutcome = u"shared"_s;
};

struct TileCase {
    const char *label, *feature, *event, *featureValue, *screen;
};
const TileCase tileCases[] = {
    {"SGPA Calculator", "sgpa_calculator", "qa_features", "SGPA Calculator", "SgpaCalculator"},
    {"CGPA Calculator", "cgpa_calculator", "qa_features", "CGPA Calculator", "CgpaCalculator"},
    {"Search Results", "search_results", "qa_features", "Search Results", "SearchStudentScreen"},
    {"Colleges", "college_ranking", "adv_features", "College Ranking", "CollegeRanking"},
    {"Departments", "department_ranking", "adv_features", "Department Ranking", "DepartmentRanking"},
    {"Students", "student_ranking", "adv_features", "Student Ranking", "StudentRanking"},
    {"Semesters", "semester_analytics", "adv_features", "Semester Analytics", "SemesterAnalytics"},
    {"Subjects", "subject_analytics", "adv_features", "Subject Analytics", "SubjectAnalytics"},
    {"Gender Ratio", "gender_ratio", "adv_features", "Gender Ratio", "StudentBody"},
};

} // namespace

TEST_F(HomeHub, EveryTileCountsThenSendsItsEventThenOpensItsScreen)
{
    for (const HomeInputs &inputs : {student, other}) {
        SCOPED_TRACE(inputs.isStudent ? "student" : "other user");
        openHome(inputs);
        backend->counts.clear();
        events.clear();
        for (const TileCase &tile : tileCases) {
            SCOPED_TRACE(tile.label);
            const QString label = QString::fromLatin1(tile.label);
            QQuickItem *button = app->find(u"tile "_s + label);
            ASSERT_TRUE(button);
            const bool calculator = label.endsWith(u"Calculator"_s);
            if (calculator && !inputs.isStudent) {
                EXPECT_FALSE(AppDriver::shown(button)) << "the calculators are for students only";
                continue;
            }
            const size_t countsBefore = backend->counts.size();
            // A notice the last screen left (the filters' "Note!") lies over the bottom tiles until it goes.
            app->notices().clear();
            app->click(button);
            ASSERT_TRUE(waitFor([&] { return app->navigator().currentPage() == QString::fromLatin1(tile.screen); }));
            ASSERT_EQ(backend->counts.size(), countsBefore + 1);
            const RecordedCount &count = backend->counts.back();
            EXPECT_EQ(count.feature, QString::fromLatin1(tile.feature));
            EXPECT_EQ(count.uid, inputs.uid);
            EXPECT_EQ(count.isStudent, inputs.isStudent);
            EXPECT_EQ(count.htno, inputs.hallTicketNumber);
            ASSERT_FALSE(events.isEmpty());
            EXPECT_EQ(events.last().name, QString::fromLatin1(tile.event));
            EXPECT_EQ(events.last().feature, QString::fromLatin1(tile.featureValue));
            EXPECT_EQ(events.last().countsBefore, int(countsBefore + 1)) << "the counter goes first";
            EXPECT_EQ(events.last().pagesBefore, 1) << "the event goes before the screen opens";
            // The screen gets the hub's values (the placeholder stands in until it is built).
            app->navigator().pop();
            app->waitForPage(u"Home"_s);
        }
        EXPECT_EQ(events.size(), inputs.isStudent ? 9 : 7);
    }
}

TEST_F(HomeHub, TheDrawerShowsTheStudentsCardAndNoCardForOthers)
{
    openHome(student);
    openDrawer();
    EXPECT_TRUE(AppDriver::shown(app->findInOverlay(u"profileCard"_s)));
    EXPECT_EQ(text(u"profileName"_s), student.name);
    EXPECT_EQ(app->findInOverlay(u"profileName"_s)->property("color").value<QColor>(), QColor(0xE6, 0x40, 0x72))
        << "rose pink for anything but MALE";
    EXPECT_EQ(text(u"profileYearLine"_s), u"2nd Year/ 3rd Semester"_s);
    EXPECT_EQ(text(u"profileBatchLine"_s), u"CSE : 2020 - 2024"_s);
    EXPECT_EQ(text(u"profileNumber"_s), student.hallTicketNumber);
    EXPECT_EQ(text(u"profileEmail"_s), student.email);
    app->screenshot(u"home_drawer"_s);

    app = std::make_unique<AppDriver>(backend);
    recordPlatform();
    openHome(other);
    openDrawer();
    EXPECT_FALSE(AppDriver::shown(app->findInOverlay(u"profileCard"_s)));
    EXPECT_TRUE(AppDriver::shown(app->findInOverlay(u"logoutEntry"_s)));
}

TEST_F(HomeHub, ShareCopiesThePictureToTheTemporaryFolderAndHandsItOnWithTheText)
{
    openHome(student);
    openDrawer();
    app->click(app->findInOverlay(u"shareEntry"_s));
    ASSERT_TRUE(waitFor([&] { return !shared.isEmpty(); }));
    ASSERT_EQ(backend->counts.size(), 1u);
    EXPECT_EQ(backend->counts.front().feature, u"share"_s);
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events.front().name, u"menu_buttons"_s);
    EXPECT_EQ(events.front().feature, u"Share"_s);

    const QStringList paths = shared.front().value(u"paths"_s).toStringList();
    ASSERT_EQ(paths.size(), 1);
    EXPECT_TRUE(paths.front().endsWith(u"/featureImage.png"_s));
    QFile copy(paths.front());
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), asset(u"assets/icons/featureImage.png"_s));
    EXPECT_EQ(shared.front().value(u"text"_s).toString().count(u'\n'), 8);
}

TEST_F(HomeHub, WithoutAShareSheetTheUserIsToldTheInvitationWasCopied)
{
    shareOutcome = u"copied"_s;
    openHome(student);
    openDrawer();
    app->click(app->findInOverlay(u"shareEntry"_s));
    ASSERT_TRUE(waitFor([&] { return app->notices().showing(); }));
    EXPECT_EQ(app->notices().current().value(u"title"_s).toString(), u"Copied!"_s);
    EXPECT_EQ(shared.size(), 1);
}

TEST_F(HomeHub, TheBannerStripKeepsItsBandWhileTheBannersAreOnTheirWay)
{
    answers.banners = false;
    openHome(student);
    QQuickItem *strip = app->find(u"bannerStrip"_s);
    ASSERT_TRUE(strip);
    // The band the carousel will take, so that the tiles below stay where they are when it comes.
    EXPECT_TRUE(AppDriver::shown(strip));
    EXPECT_NEAR(strip->height(), 0.35 * app->window->width(), 1);
    EXPECT_FALSE(app->find(u"bannerPager"_s, strip));
    app->screenshot(u"home_banners_pending"_s);
}

TEST_F(HomeHub, GoBackChangesNothingAndProceedSignsOutToOnboarding)
{
    {
        PreferencesStore store = await(PreferencesStore::open(app->plugins()));
        await(store.setString(prefs::hallTicketNumber, student.hallTicketNumber));
        await(store.setString(prefs::uid, student.uid));
        await(store.setString(prefs::loginEmail, student.email));
    }
    openHome(student);
    openDrawer();
    app->click(app->findInOverlay(u"logoutEntry"_s));
    QObject *dialog = app->popup(u"signOutDialog"_s);
    ASSERT_TRUE(waitFor([&] { return dialog->property("opened").toBool(); }));
    EXPECT_EQ(text(u"signOutWho"_s), student.hallTicketNumber);
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events.front().feature, u"Log outs"_s);
    EXPECT_TRUE(backend->counts.empty()) << "the entry itself sends no counter";
    app->screenshot(u"home_sign_out_dialog"_s);

    app->click(app->findInOverlay(u"goBackAction"_s));
    ASSERT_TRUE(waitFor([&] { return !dialog->property("visible").toBool(); }));
    EXPECT_TRUE(backend->counts.empty());
    EXPECT_EQ(app->navigator().currentPage(), u"Home"_s);

    app->click(app->findInOverlay(u"logoutEntry"_s));
    ASSERT_TRUE(waitFor([&] { return dialog->property("opened").toBool(); }));
    // The Google account cannot be signed out: the sign-out goes on without it and says so.
    app->plugins().setMethodHandler(channels::googleSignIn,
                                    [](const QString &, const QVariantMap &, ReplyCallback reply) {
                                        reply(ChannelReply::failure(u"no account"_s));
                                    });
    app->click(app->findInOverlay(u"proceedAction"_s));
    ASSERT_TRUE(waitFor([&] { return app->navigator().currentPage() == u"OnBoardingScreen"_s; }));
    ASSERT_EQ(backend->counts.size(), 1u);
    EXPECT_EQ(backend->counts.front().feature, u"logout"_s);
    EXPECT_TRUE(waitFor([&] { return app->notices().current().value(u"title"_s) == u"Signed out"_s; }));
    const PreferencesStore store = await(PreferencesStore::open(app->plugins()));
    EXPECT_FALSE(store.contains(prefs::hallTicketNumber));
    EXPECT_FALSE(store.contains(prefs::uid));
}

TEST_F(HomeHub, BannersOfEveryKindShowRotateAndOpenWhatTheyName)
{
    {
        PreferencesStore store = await(PreferencesStore::open(app->plugins()));
        await(store.setString(prefs::hallTicketNumber, u"160122733005"_s));
        await(store.setString(prefs::uid, u"uid-stored"_s));
        await(store.setBool(prefs::isStudent, true));
    }
    openHome(student);
    QQuickItem *pager = nullptr;
    ASSERT_TRUE(waitFor([&] {
        pager = app->find(u"bannerPager"_s);
        return pager && pager->property("count").toInt() == 3;
    })) << "the banners never came";
    QQuickItem *carousel = app->find(u"notificationBanners"_s);
    EXPECT_EQ(carousel->property("currentPage").toInt(), 0) << "the first banner shows first";
    ASSERT_TRUE(waitFor([&] {
        return app->find(u"bannerRaster"_s) && app->find(u"bannerRaster"_s)->property("status").toInt() == 1;
    })) << "the raster picture did not load through the cache";
    EXPECT_TRUE(AppDriver::shown(app->find(u"bannerIndicator"_s)));
    app->screenshot(u"home_student"_s);

    // 0 → 1 → 2 every five seconds, then a jump back to 0.
    for (const int page : {1, 2, 0})
        ASSERT_TRUE(waitFor([&] { return carousel->property("currentPage").toInt() == page; }, std::chrono::seconds(7)))
            << "page " << page;
    // Every page stays made once shown: the pictures are not loaded again on each turn.
    ASSERT_TRUE(app->find(u"bannerVector"_s) && app->find(u"bannerAnimation"_s));
    EXPECT_EQ(app->find(u"bannerVector"_s)->property("status").toInt(), 1);
    EXPECT_TRUE(app->find(u"bannerAnimation"_s)->property("ready").toBool()) << "an ending in capitals still animates";
    EXPECT_FALSE(app->find(u"bannerErrorIcon"_s)->isVisible());

    // The raster banner names StudentBody: opened with the stored values, without a count.
    QQuickItem *rasterButton = bannerButton(u"bannerRaster"_s);
    QMetaObject::invokeMethod(rasterButton, "clicked");
    ASSERT_TRUE(waitFor([&] { return app->navigator().currentPage() == u"StudentBody"_s; }));
    EXPECT_TRUE(backend->counts.empty());
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(HomeHub, WebBannersGoToTheBrowserAndUnknownNamesDoNothing)
{
    openHome(other);
    ASSERT_TRUE(waitFor([&] { return app->find(u"bannerVector"_s) && app->find(u"bannerAnimation"_s); }));
    QQuickItem *web = bannerButton(u"bannerVector"_s);
    QQuickItem *home = bannerButton(u"bannerAnimation"_s);
    QMetaObject::invokeMethod(web, "clicked");
    ASSERT_TRUE(waitFor([&] { return !launched.isEmpty(); }));
    EXPECT_EQ(launched, QStringList{u"https://example.com/news"_s});
    QMetaObject::invokeMethod(home, "clicked");
    waitFor([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_EQ(app->navigator().pages(), QStringList{u"Home"_s});
    EXPECT_EQ(launched.size(), 1);
}

TEST_F(HomeHub, DevelopersPageShowsProfilesWithFallbacksOrTheWarning)
{
    const QStringList keys = QString::fromUtf8(settings::developerKeys).split(u';');
    answers.developers = FakeResponse::json(
        200, u"{\"developers\":{\"%1\":{\"name\":\"Only A Name\",\"pic\":null}}}"_s.arg(keys.first()).toUtf8());
    QQuickItem *page = app->start(destination::developer());
    ASSERT_TRUE(
        waitFor([&] { return app->find(u"developerName"_s) && AppDriver::shown(app->find(u"developerName"_s)); }));
    EXPECT_EQ(text(u"developerName"_s, app->find(u"developer "_s + keys.first(), page)), u"Only A Name"_s);
    EXPECT_FALSE(text(u"developerName"_s, app->find(u"developer "_s + keys.last(), page)).isEmpty());
    app->click(app->find(u"githubButton"_s));
    ASSERT_TRUE(waitFor([&] { return launched.size() == 1; }));

    answers.developers = FakeResponse::json(500, R"({"code":"XX000","message":"down"})");
    app->start(destination::developer());
    ASSERT_TRUE(waitFor([&] { return AppDriver::shown(app->find(u"developersWarning"_s)); }));
    EXPECT_FALSE(AppDriver::shown(app->find(u"loadingBolt"_s)));
    EXPECT_EQ(app->find(u"developerName"_s), nullptr);
}

TEST_F(HomeHub, AboutLeadsToTheIntroductionThePoliciesAndTheWebSite)
{
    app->start(destination::about());
    app->click(app->find(u"exploreButton"_s));
    app->waitForPage(u"IntroToTallyra"_s);
    app->navigator().pop();
    app->waitForPage(u"About"_s);
    app->click(app->find(u"privacyPolicyButton"_s));
    app->waitForPage(u"PrivacyPolicy"_s);
    app->navigator().pop();
    app->waitForPage(u"About"_s);
    app->click(app->find(u"termsButton"_s));
    app->waitForPage(u"TermsAndConditions"_s);
    app->navigator().pop();
    app->waitForPage(u"About"_s);
    app->click(app->find(u"websiteButton"_s));
    app->click(app->find(u"instagramButton"_s));
    ASSERT_TRUE(waitFor([&] { return launched.size() == 2; }));
    EXPECT_EQ(launched,
              (QStringList{QString::fromUtf8(settings::websiteUrl), QString::fromUtf8(settings::instagramUrl)}));
}

TEST_F(HomeHub, PolicyAddressesOpenAMailOrSayThereIsNoMailProgram)
{
    const struct {
        Destination page;
        const char *subject;
        int noticeMs;
        bool selectable;
    } pages[] = {
        {destination::privacyPolicy(), "Privacy%20Policy%20Inquiry", 1000, true},
        {destination::termsAndConditions(), "Terms%20and%20Conditions%20Inquiry", 2000, false},
    };
    for (const auto &[destination, subject, noticeMs, selectable] : pages) {
        SCOPED_TRACE(destination.screen.toStdString());
        launched.clear();
        urlOpens = true;
        QQuickItem *page = app->start(destination);
        QQuickItem *address = app->find(u"supportAddress"_s, page);
        ASSERT_TRUE(address);
        EXPECT_EQ(address->property("text").toString(), QString::fromUtf8(settings::supportEmail));
        EXPECT_EQ(address->property("selectByMouse").toBool(), selectable);
        app->click(address);
        ASSERT_TRUE(waitFor([&] { return launched.size() == 1; }));
        EXPECT_EQ(launched.front(), u"mailto:"_s + QString::fromUtf8(settings::supportEmail) + u"?subject="_s
                                        + QString::fromLatin1(subject) + u"&body=Hello%2C"_s);

        // Without a mail program: one notice per tap, queued.
        urlOpens = false;
        app->click(address);
        app->click(address);
        ASSERT_TRUE(waitFor([&] { return app->notices().pendingCount() == 1; }));
        const QVariantMap notice = app->notices().current();
        EXPECT_EQ(notice.value(u"text"_s), u"No email client found on this device."_s);
        EXPECT_EQ(notice.value(u"durationMs"_s), noticeMs);
        EXPECT_EQ(notice.value(u"color"_s).value<QColor>(), QColor(0x2C, 0x3E, 0x4A));
        EXPECT_EQ(notice.value(u"textColor"_s).value<QColor>(), QColor(0xF1, 0x5C, 0x6D));
        app->notices().clear();
    }
}

TEST_F(HomeHub, ThePrivacyPolicyNamesTheDevelopersAsTheirPageDoesUnderLargeHeadings)
{
    const QStringList keys = QString::fromUtf8(settings::developerKeys).split(u';');
    answers.developers = FakeResponse::json(
        200, u"{\"developers\":{\"%1\":{\"name\":\"First Person\"},\"%2\":{\"name\":\"Second Person\"}}}"_s
                 .arg(keys.first(), keys.last())
                 .toUtf8());
    QQuickItem *page = app->start(destination::privacyPolicy());
    QQuickItem *policy = app->find(u"privacyPolicyText"_s, page);
    ASSERT_TRUE(policy);
    ASSERT_TRUE(waitFor([&] {
        return policy->property("text").toString().contains(u"First Person and Second Person");
    })) << policy->property("text").toString().left(300).toStdString();

    // Each heading is drawn larger than the body, bold, in accent green.
    QTextDocument document;
    document.setHtml(policy->property("text").toString());
    const int bodySize = QFontInfo(policy->property("font").value<QFont>()).pixelSize();
    int headings = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            if (!fragment.fragment().text().startsWith(u"» "_s))
                continue;
            ++headings;
            const QTextCharFormat format = fragment.fragment().charFormat();
            EXPECT_GT(format.font().pixelSize(), bodySize + 2) << fragment.fragment().text().toStdString();
            EXPECT_TRUE(format.font().bold());
            EXPECT_EQ(format.foreground().color(), QColor(AppTheme::accentGreen()));
        }
    }
    EXPECT_EQ(headings, 5);

    app->start(destination::developer());
    ASSERT_TRUE(waitFor([&] { return AppDriver::shown(app->find(u"developerName"_s)); }));
    EXPECT_EQ(text(u"developerName"_s, app->find(u"developer "_s + keys.first())), u"First Person"_s);
}

// Not a check: the pictures of docs/screenshots, taken when TALLYRA_SCREENSHOT_DIR is set.
TEST_F(HomeHub, Screenshots)
{
    if (qEnvironmentVariable("TALLYRA_SCREENSHOT_DIR").isEmpty())
        GTEST_SKIP() << "set TALLYRA_SCREENSHOT_DIR to take the screenshots";
    openHome(other);
    waitFor([&] { return app->find(u"bannerRaster"_s) != nullptr; });
    app->screenshot(u"home_other"_s);
    answers.developers = FakeResponse::json(500, R"({"code":"XX000","message":"down"})");
    app->start(destination::about());
    app->screenshot(u"about"_s);
    app->start(destination::privacyPolicy());
    app->screenshot(u"privacy_policy"_s);
    app->start(destination::termsAndConditions());
    app->screenshot(u"terms_and_conditions"_s);
    app->start(destination::developer());
    app->screenshot(u"developers_warning"_s);
}
