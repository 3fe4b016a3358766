// The student's dashboard driven through the real window over a scripted backend: the record fetch and
// its order, what shows while the record cannot be had and how it comes after all, the tabs and their
// bar, the profile's figures for a passed and a failed student, and the walk from the results list to a
// semester and a subject and back.
#include "app_driver.h"
#include "backend/backend_client.h"
#include "backend/backend_error.h"
#include "components_ui_support.h"
#include "scripted_backend.h"
#include "state/preference_keys.h"
#include "state/preferences_store.h"

#include "config/theme/palette.h"
#include "core/channels.h"

#include <QColor>
#include <QTest>
#include <gtest/gtest.h>

using namespace tallyra;
using namespace tallyra::test;
using namespace Qt::Literals::StringLiterals;

namespace {

// A passed student with two semesters: the first with ranks and a subject with statistics, the second
// without ranks, with a subject too small for statistics.
const char *const passedRecord = R"({
  "Htno": "160121733001", "Name": "ANUMULA SAI PRIYA", "gender": "FEMALE", "college_name": "Vasavi College",
  "department_name": "CSE", "active_year": 4, "active_sem": 8, "performance": "Passed", "cgpa": "8.734",
  "total_credits": 40, "credits_earned": "40", "total_backlogs": "0",
  "cgparank_y": "3", "cgparank_yc": "2", "cgparank_yd": "1", "cgparank_ycd": "1",
  "total_students_y": 480, "total_students_yc": 60, "total_students_yd": 96, "total_students_ycd": 12,
  "semester_data": [
    {"semester": 1, "sgpa": "8.25", "backlogs": "0", "sgparank_y": "5", "sgparank_yc": "2", "sgparank_yd": "4",
     "sgparank_ycd": "1",
     "subjects": [
       {"name": "Mathematics I", "grade": "S", "subcode": "MA1", "credits": 4,
        "stats": {"total_appeared": 40, "pass_count": 36, "fail_count": 3, "not_attempted_count": 1,
                  "mal_count": 0, "det_count": 0, "pass_percentage": 90, "fail_percentage": 7.5,
                  "not_attempted_percentage": 2.5, "mal_percentage": 0, "det_percentage": 0,
                  "gpa_distribution": {"S_percentage": 20, "A_percentage": 25, "B_percentage": 20,
                    "C_percentage": 10, "D_percentage": 10, "E_percentage": 5, "F_percentage": 7.5,
                    "Ab_percentage": 2.5, "Unknown_percentage": 0}}},
       {"name": "Engineering Graphics", "grade": "C", "subcode": "EG01", "credits": 3, "stats": {}}]},
    {"semester": 2, "sgpa": "X", "backlogs": "0",
     "subjects": [{"name": "Physics", "grade": "Ab", "subcode": "PH2", "credits": 3, "stats": {}}]}
  ]})";

const char *const failedRecord = R"({
  "Htno": "160121733002", "Name": "GADDAM RAVI TEJA", "gender": "MALE", "college_name": "Vasavi College",
  "department_name": "CSE", "active_year": 3, "active_sem": 5, "performance": "Failed", "cgpa": null,
  "total_credits": "40", "credits_earned": "31", "total_backlogs": "3",
  "cgparank_y": null, "cgparank_yc": null, "cgparank_yd": null, "cgparank_ycd": null,
  "total_students_y": 480, "total_students_yc": 60, "total_students_yd": 96, "total_students_ycd": 12,
  "semester_data": [{"semester": 1, "sgpa": "6.9", "backlogs": "2", "subjects": []}]})";

JsonValue json(const char *text)
{
    return JsonValue::parse(std::string_view(text));
}

class StudentDashboard : public ::testing::Test {
protected:
    void SetUp() override
    {
        backend = std::make_shared<ScriptedBackend>();
        backend->answers[u"check_x_real"_s] = [] { return json("true"); };
        backend->answers[u"get_student_data"_s] = [] { return json(passedRecord); };
        app = std::make_unique<AppDriver>(backend);
    }
    void TearDown() override { app.reset(); }

    QQuickItem *openMainScreen(const QString &htno = u"160121733001"_s)
    {
        return app->start(destination::studentMainScreen(htno, u"Given Name"_s));
    }

    QObject *mainState() const { return app->currentPage()->findChild<QObject *>(u"studentMainScreenState"_s); }

    bool ready() const { return mainState() && mainState()->property("ready").toBool(); }

    // The calls of the record's steps, without the banners' call of the hub made behind the first tab.
    QStringList recordCalls() const
    {
        QStringList calls = backend->calls;
        calls.removeAll(u"get_active_banners"_s);
        return calls;
    }

    QString text(const QString &name, QQuickItem *root = nullptr) const
    {
        QQuickItem *item = app->find(name, root);
        return item ? item->property("text").toString() : u"<no %1>"_s.arg(name);
    }
    QColor colour(const QString &name, QQuickItem *root = nullptr) const
    {
        QQuickItem *item = app->find(name, root);
        return item ? item->property("color").value<QColor>() : QColor();
    }

    std::shared_ptr<ScriptedBackend> backend;
    std::unique_ptr<AppDriver> app;
};

TEST_F(StudentDashboard, TheRecordIsFetchedAfterTheBackendPreparedTheUsersDataAndOnlyThen)
{
    const struct {
        const char *prepared;
        QStringList calls;
    } cases[] = {
        {"true", {u"check_x_real"_s, u"get_student_data"_s}},
        {"false", {u"check_x_real"_s, u"function:update_source"_s, u"get_student_data"_s}},
    };
    for (const auto &c : cases) {
        backend->calls.clear();
        backend->params.clear();
        const char *prepared = c.prepared;
        backend->answers[u"check_x_real"_s] = [prepared] { return json(prepared); };
        QQuickItem *screen = openMainScreen();
        ASSERT_TRUE(screen);
        ASSERT_TRUE(waitFor([&] { return ready(); })) << c.prepared;
        EXPECT_EQ(recordCalls(), c.calls) << c.prepared;
        // The number goes as an integer.
        EXPECT_EQ(backend->callsOf(u"get_student_data"_s).back(),
                  nlohmann::ordered_json({{"htno_input", 160121733001}}));
        EXPECT_TRUE(AppDriver::shown(app->find(u"profilePage"_s)));
        EXPECT_TRUE(AppDriver::shown(app->find(u"appBNB"_s)));
        EXPECT_FALSE(AppDriver::shown(app->find(u"recordPendingAnimation"_s)));
    }
    const PreferencesStore store = await(PreferencesStore::open(app->plugins()));
    EXPECT_EQ(store.getString(prefs::uid), std::optional<QString>(QString())) << "no signed-in user here";
}

TEST_F(StudentDashboard, ARecordThatCannotBeHadSaysSoAndKeepsTheBarAndSignOutInReach)
{
    const auto down = []() -> JsonValue { throw BackendError(BackendError::Kind::Network, u"refused"_s); };
    const struct {
        const char *what;
        std::function<JsonValue()> prepared;
        std::function<JsonValue()> record;
        bool updateFails;
        QString htno;
        QStringList calls;
    } cases[] = {
        {"check_x_real is no boolean",
         [] { return json(R"("yes")"); },
         [] { return json(passedRecord); },
         false,
         u"160121733001"_s,
         {u"check_x_real"_s}},
        {"the record is null",
         [] { return json("true"); },
         [] { return JsonValue(); },
         false,
         u"160121733001"_s,
         {u"check_x_real"_s, u"get_student_data"_s}},
        {"the record is a list",
         [] { return json("true"); },
         [] { return json("[]"); },
         false,
         u"160121733001"_s,
         {u"check_x_real"_s, u"get_student_data"_s}},
        {"the backend is down", down, down, false, u"160121733001"_s, {u"check_x_real"_s}},
        {"the record's call fails",
         [] { return json("true"); },
         down,
         false,
         u"160121733001"_s,
         {u"check_x_real"_s, u"get_student_data"_s}},
        {"the edge function fails",
         [] { return json("false"); },
         [] { return json(passedRecord); },
         true,
         u"160121733001"_s,
         {u"check_x_real"_s, u"function:update_source"_s}},
        {"the number is no number",
         [] { return json("true"); },
         [] { return json(passedRecord); },
         false,
         u"16012173300A"_s,
         {u"check_x_real"_s}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        backend->calls.clear();
        backend->answers[u"check_x_real"_s] = c.prepared;
        backend->answers[u"get_student_data"_s] = c.record;
        backend->functionAnswer = [fails = c.updateFails] {
            if (fails)
                throw BackendError(BackendError::Kind::Http, u"edge function failed"_s, 500);
            return FunctionResponse{200, {}, {}};
        };
        QQuickItem *screen = openMainScreen(c.htno);
        ASSERT_TRUE(screen);
        ASSERT_TRUE(waitFor([&] { return AppDriver::shown(app->find(u"recordUnavailable"_s)); }));
        EXPECT_EQ(recordCalls(), c.calls);
        EXPECT_EQ(text(u"recordUnavailableTitle"_s), u"Your results could not be loaded.");
        EXPECT_TRUE(AppDriver::shown(app->find(u"recordRetryButton"_s)));
        EXPECT_FALSE(AppDriver::shown(app->find(u"recordPendingAnimation"_s)));
        EXPECT_EQ(app->find(u"profilePage"_s), nullptr);
        if (c.what == std::string_view("the backend is down"))
            app->screenshot(u"student_main_backend_down"_s);

        // The hub and its drawer stay in reach, so the student can still sign out.
        ASSERT_TRUE(AppDriver::shown(app->find(u"appBNB"_s)));
        app->click(app->find(u"homeTabButton"_s));
        ASSERT_TRUE(waitFor([&] { return AppDriver::shown(app->find(u"home"_s)); }));
        EXPECT_EQ(app->find(u"home"_s)->property("hallTicketNumber").toString(), c.htno);
        app->click(app->find(u"settingsButton"_s));
        QObject *drawer = app->popup(u"homeDrawer"_s);
        ASSERT_TRUE(waitFor([&] { return drawer->property("position").toReal() == 1.0; }));
        EXPECT_TRUE(AppDriver::shown(app->findInOverlay(u"logoutEntry"_s)));
        EXPECT_FALSE(AppDriver::shown(app->findInOverlay(u"profileCard"_s))) << "no record, no profile card";
        QMetaObject::invokeMethod(drawer, "close");
        ASSERT_TRUE(waitFor([&] { return !drawer->property("visible").toBool(); }));
    }
}

TEST_F(StudentDashboard, TheRecordComesWhenAskedAgainOrByItselfOnceTheBackendAnswers)
{
    const auto down = []() -> JsonValue { throw BackendError(BackendError::Kind::Network, u"refused"_s); };
    for (const bool byItself : {false, true}) {
        SCOPED_TRACE(byItself ? "by itself" : "Try again");
        backend->answers[u"check_x_real"_s] = down;
        ASSERT_TRUE(openMainScreen());
        ASSERT_TRUE(waitFor([&] { return AppDriver::shown(app->find(u"recordUnavailable"_s)); }));
        backend->answers[u"check_x_real"_s] = [] { return json("true"); };
        if (byItself)
            mainState()->setProperty("retryIntervalMs", 50);
        else
            app->click(app->find(u"recordRetryButton"_s));
        ASSERT_TRUE(waitFor([&] { return ready(); }));
        EXPECT_TRUE(AppDriver::shown(app->find(u"profilePage"_s)));
        EXPECT_FALSE(AppDriver::shown(app->find(u"recordUnavailable"_s)));
    }
}

TEST_F(StudentDashboard, ARecordThatTakesTooLongIsSaidUnavailableAndStillShownWhenItComes)
{
    backend->holding = true;
    ASSERT_TRUE(openMainScreen());
    mainState()->setProperty("patienceMs", 50);
    ASSERT_TRUE(waitFor([&] { return AppDriver::shown(app->find(u"recordUnavailable"_s)); }));
    EXPECT_TRUE(AppDriver::shown(app->find(u"appBNB"_s)));
    backend->holding = false;
    ASSERT_TRUE(waitFor([&] { return ready(); }));
    EXPECT_TRUE(AppDriver::shown(app->find(u"profilePage"_s)));
    EXPECT_FALSE(AppDriver::shown(app->find(u"recordUnavailable"_s)));
}

TEST_F(StudentDashboard, WhileTheRecordIsComingOnlyTheBoltShows)
{
    backend->holding = true;
    ASSERT_TRUE(openMainScreen());
    ASSERT_TRUE(waitFor([&] { return backend->calls.contains(u"check_x_real"_s); }));
    QQuickItem *bolt = app->find(u"recordPendingAnimation"_s);
    EXPECT_TRUE(AppDriver::shown(bolt));
    EXPECT_EQ(bolt->width(), 200);
    EXPECT_EQ(bolt->height(), 200);
    EXPECT_FALSE(AppDriver::shown(app->find(u"recordUnavailable"_s)));
    EXPECT_FALSE(AppDriver::shown(app->find(u"appBNB"_s)));
    backend->holding = false;
    ASSERT_TRUE(waitFor([&] { return ready(); }));
    EXPECT_FALSE(AppDriver::shown(bolt));
}

TEST_F(StudentDashboard, ThePassedStudentsProfileShowsHisFiguresAndRanks)
{
    ASSERT_TRUE(openMainScreen());
    ASSERT_TRUE(waitFor([&] { return ready(); }));
    EXPECT_EQ(text(u"pageTitle"_s), u"Student Profile");
    EXPECT_EQ(text(u"profileName"_s), u"ANUMULA SAI PRIYA");
    EXPECT_EQ(colour(u"profileName"_s), QColor::fromRgba(palette::rosePink));
    EXPECT_EQ(text(u"profileYearAndSemester"_s), u"4th Year/ 8th Semester");
    EXPECT_EQ(text(u"profileBatch"_s), u"CSE : 2021 - 2025");
    EXPECT_EQ(text(u"profileHallTicketNumber"_s), u"160121733001");
    EXPECT_TRUE(app->find(u"profilePicture"_s)->property("source").toUrl().toString().endsWith(u"NoImage.png"));

    QQuickItem *cgpa = app->find(u"cgpaBox"_s);
    EXPECT_EQ(text(u"valueBoxValue"_s, cgpa), u"8.73");
    EXPECT_EQ(colour(u"valueBoxValue"_s, cgpa), QColor::fromRgba(palette::accentGreen));
    EXPECT_EQ(text(u"valueBoxValue"_s, app->find(u"statusBox"_s)), u"Passed");
    EXPECT_EQ(app->find(u"creditsGauge"_s)->property("color").value<QColor>(), QColor::fromRgba(palette::accentGreen));

    EXPECT_FALSE(AppDriver::shown(app->find(u"barGraphCard"_s)));
    QQuickItem *ranking = app->find(u"rankingCard"_s);
    ASSERT_TRUE(AppDriver::shown(ranking));
    EXPECT_EQ(text(u"rankBoxTitle"_s, app->find(u"rankBox1"_s, ranking)), u"Vasavi College");
    EXPECT_EQ(text(u"rankBoxRank"_s, app->find(u"rankBox3"_s, ranking)), u"3");
    EXPECT_EQ(text(u"rankBoxTotal"_s, app->find(u"rankBox3"_s, ranking)), u"480");
    app->screenshotWholePage(u"profile_passed"_s);
}

TEST_F(StudentDashboard, TheFailedStudentSeesHisBacklogsAndNoRanking)
{
    backend->answers[u"get_student_data"_s] = [] { return json(failedRecord); };
    ASSERT_TRUE(openMainScreen(u"160121733002"_s));
    ASSERT_TRUE(waitFor([&] { return ready(); }));
    EXPECT_EQ(colour(u"profileName"_s), QColor::fromRgba(palette::skyBlue));
    EXPECT_EQ(text(u"profileYearAndSemester"_s), u"3rd Year/ 5th Semester");
    QQuickItem *cgpa = app->find(u"cgpaBox"_s);
    EXPECT_EQ(text(u"valueBoxValue"_s, cgpa), u"_.__");
    EXPECT_EQ(colour(u"valueBoxValue"_s, cgpa), QColor::fromRgba(palette::alertRed));
    EXPECT_EQ(text(u"valueBoxValue"_s, app->find(u"backlogsBox"_s)), u"3");
    EXPECT_EQ(colour(u"valueBoxValue"_s, app->find(u"statusBox"_s)), QColor::fromRgba(palette::alertRed));
    EXPECT_TRUE(AppDriver::shown(app->find(u"barGraphCard"_s)));
    EXPECT_FALSE(AppDriver::shown(app->find(u"rankingCard"_s)));
    EXPECT_FALSE(AppDriver::shown(app->find(u"rankingHeading"_s)));
    EXPECT_EQ(app->find(u"profileLineChart"_s)->property("cgpa").toDouble(), 5);
    app->screenshotWholePage(u"profile_failed"_s);

    app->click(app->find(u"resultsTabButton"_s));
    QQuickItem *semester = nullptr;
    ASSERT_TRUE(waitFor([&] { return (semester = app->find(u"semesterCard0"_s)) != nullptr; }));
    EXPECT_EQ(text(u"statCardValue"_s, app->find(u"backlogsCard"_s, semester)), u"2");
    EXPECT_EQ(colour(u"statCardValue"_s, app->find(u"backlogsCard"_s, semester)), QColor::fromRgba(palette::amber));
    EXPECT_EQ(text(u"statCardValue"_s, app->find(u"sgpaCard"_s, semester)), u"6.9");
    app->screenshot(u"results_failed"_s);
}

TEST_F(StudentDashboard, ResultsOpenASemesterAndASubjectWithStatisticsAndComeBack)
{
    ASSERT_TRUE(openMainScreen());
    ASSERT_TRUE(waitFor([&] { return ready(); }));
    app->click(app->find(u"resultsTabButton"_s));
    ASSERT_TRUE(waitFor([&] { return AppDriver::shown(app->find(u"resultsPage"_s)); }));
    EXPECT_EQ(mainState()->property("selectedTab").toInt(), 1);
    EXPECT_EQ(text(u"pageTitle"_s, app->find(u"resultsPage"_s)), u"Results");

    QQuickItem *first = nullptr;
    ASSERT_TRUE(waitFor([&] { return (first = app->find(u"semesterCard0"_s)) != nullptr; }));
    EXPECT_EQ(text(u"semesterCardTitle"_s, first), u"Semester 1");
    EXPECT_EQ(text(u"statCardValue"_s, app->find(u"sgpaCard"_s, first)), u" 8.25 / 10");
    QQuickItem *second = app->find(u"semesterCard1"_s);
    EXPECT_EQ(text(u"statCardValue"_s, app->find(u"sgpaCard"_s, second)), u"X");
    EXPECT_EQ(colour(u"statCardValue"_s, app->find(u"sgpaCard"_s, second)), QColor::fromRgba(palette::amber));
    EXPECT_EQ(colour(u"statCardValue"_s, app->find(u"backlogsCard"_s, second)), QColor::fromRgba(palette::accentGreen));
    app->screenshot(u"results_passed"_s);

    app->click(first);
    QQuickItem *semester = app->waitForPage(u"Semesters"_s);
    ASSERT_TRUE(semester);
    EXPECT_EQ(text(u"pageTitle"_s, semester), u"Semester 1");
    EXPECT_TRUE(AppDriver::shown(app->find(u"semesterRanks"_s)));
    EXPECT_EQ(text(u"rankBoxRank"_s, app->find(u"rankBox0"_s)), u"1");
    EXPECT_EQ(text(u"rankBoxTotal"_s, app->find(u"rankBox0"_s)), u"12");
    EXPECT_EQ(text(u"subjectCode"_s, app->find(u"subjectCard0"_s)), u" MA1 ");
    EXPECT_EQ(text(u"subjectCode"_s, app->find(u"subjectCard1"_s)), u"EG01");
    EXPECT_EQ(colour(u"subjectGrade"_s, app->find(u"subjectCard1"_s)), QColor::fromRgba(palette::skyBlue));
    app->screenshot(u"semester_passed"_s);

    // A subject without statistics stays where it is.
    app->click(app->find(u"subjectCard1"_s));
    EXPECT_EQ(app->navigator().currentPage(), u"Semesters");

    app->click(app->find(u"subjectCard0"_s));
    QQuickItem *subject = app->waitForPage(u"Subjects"_s);
    ASSERT_TRUE(subject);
    EXPECT_EQ(text(u"pageTitle"_s, subject), u"Subject Info");
    EXPECT_EQ(text(u"subjectInfoName"_s, subject), u"Mathematics I");
    EXPECT_EQ(text(u"lineValue"_s, app->find(u"subjectInfoCredits"_s, subject)), u"4");
    EXPECT_TRUE(AppDriver::shown(app->find(u"subjectGradeDistribution"_s, subject)));
    app->screenshot(u"subject_passed"_s);

    app->click(app->find(u"backButton"_s, subject));
    ASSERT_TRUE(app->waitForPage(u"Semesters"_s));
    app->click(app->find(u"backButton"_s));
    ASSERT_TRUE(app->waitForPage(u"StudentMainScreen"_s));
    EXPECT_TRUE(AppDriver::shown(app->find(u"resultsPage"_s)));
}

TEST_F(StudentDashboard, ASemesterWithoutRanksShowsOnlyItsSubjects)
{
    ASSERT_TRUE(openMainScreen());
    ASSERT_TRUE(waitFor([&] { return ready(); }));
    app->click(app->find(u"resultsTabButton"_s));
    QQuickItem *second = nullptr;
    ASSERT_TRUE(waitFor([&] { return (second = app->find(u"semesterCard1"_s)) != nullptr; }));
    app->click(second);
    QQuickItem *semester = app->waitForPage(u"Semesters"_s);
    ASSERT_TRUE(semester);
    EXPECT_FALSE(AppDriver::shown(app->find(u"semesterRanks"_s)));
    EXPECT_EQ(colour(u"subjectGrade"_s, app->find(u"subjectCard0"_s)), QColor::fromRgba(palette::alertRed));
    app->screenshotWholePage(u"semester_without_ranks"_s);
}

TEST_F(StudentDashboard, TheHomeTabAndAnyOtherIndexShowTheHub)
{
    ASSERT_TRUE(openMainScreen());
    ASSERT_TRUE(waitFor([&] { return ready(); }));
    app->click(app->find(u"homeTabButton"_s));
    ASSERT_TRUE(waitFor([&] { return AppDriver::shown(app->find(u"home"_s)); }));
    QQuickItem *home = app->find(u"home"_s);
    EXPECT_EQ(home->property("name").toString(), u"ANUMULA SAI PRIYA");
    EXPECT_EQ(home->property("hallTicketNumber").toString(), u"160121733001");
    EXPECT_EQ(home->property("activeSemester").toString(), u"8");
    EXPECT_EQ(home->property("gender").toString(), u"FEMALE");
    EXPECT_TRUE(home->property("isStudent").toBool());

    app->click(app->find(u"profileTabButton"_s));
    ASSERT_TRUE(waitFor([&] { return AppDriver::shown(app->find(u"profilePage"_s)); }));
    QMetaObject::invokeMethod(mainState(), "selectTab", Q_ARG(int, 7));
    EXPECT_TRUE(waitFor([&] { return AppDriver::shown(app->find(u"home"_s)); }));
    EXPECT_FALSE(AppDriver::shown(app->find(u"profilePage"_s)));
}

TEST_F(StudentDashboard, EachTabChangeIsReportedWithTheTabsName)
{
    QList<QVariantMap> events;
    app->plugins().setMethodHandler(channels::analytics,
                                    [&events](const QString &method, const QVariantMap &args, ReplyCallback reply) {
                                        if (method == u"logEvent"_s)
                                            events.append(args);
                                        reply(ChannelReply::success());
                                    });
    ASSERT_TRUE(openMainScreen());
    ASSERT_TRUE(waitFor([&] { return ready(); }));
    const struct {
        const char *button, *screenName;
    } taps[] = {{"resultsTabButton", "ResultsScreen"},
                {"homeTabButton", "HomeScreen"},
                {"profileTabButton", "ProfileScreen"},
                {"profileTabButton", "ProfileScreen"}};
    for (const auto &tap : taps)
        app->click(app->find(QString::fromLatin1(tap.button)));
    ASSERT_TRUE(waitFor([&] { return events.size() == 4; })) << events.size();
    for (qsizetype i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].value(u"name"_s).toString(), u"screen_tapped"_s);
        EXPECT_EQ(events[i].value(u"parameters"_s).toMap().value(u"screen_name"_s).toString(),
                  QString::fromLatin1(taps[i].screenName));
    }
}

TEST_F(StudentDashboard, TabsAreMadeOnceAndKeptAsTheyWereLeft)
{
    ASSERT_TRUE(openMainScreen());
    ASSERT_TRUE(waitFor([&] { return ready(); }));
    // The hub is made behind the profile before its first visit.
    QQuickItem *home = nullptr;
    ASSERT_TRUE(waitFor([&] { return (home = app->find(u"home"_s)) != nullptr; }));
    EXPECT_FALSE(AppDriver::shown(home));
    EXPECT_FALSE(home->findChild<QObject *>(u"homeDrawer"_s)->property("interactive").toBool())
        << "a hidden hub's drawer must not open from the window's edge";

    app->click(app->find(u"homeTabButton"_s));
    ASSERT_TRUE(waitFor([&] { return AppDriver::shown(home); }));
    QQuickItem *scroller = app->find(u"homeScroller"_s);
    scroller->setProperty("contentY", 120);
    app->click(app->find(u"resultsTabButton"_s));
    ASSERT_TRUE(waitFor([&] { return AppDriver::shown(app->find(u"resultsPage"_s)); }));
    app->click(app->find(u"homeTabButton"_s));
    ASSERT_TRUE(waitFor([&] { return AppDriver::shown(home); }));
    EXPECT_EQ(app->find(u"home"_s), home) << "the hub was made again";
    EXPECT_EQ(scroller->property("contentY").toReal(), 120);
}

// The selected picture of each tab shows on the accent-green indicator: dark strokes on the pill.
TEST_F(StudentDashboard, TheSelectedTabsPictureShowsOnTheIndicator)
{
    ASSERT_TRUE(openMainScreen());
    ASSERT_TRUE(waitFor([&] { return ready(); }));
    QQuickItem *indicator = app->find(u"bottomBarIndicator"_s);
    for (const char *button : {"homeTabButton", "resultsTabButton", "profileTabButton"}) {
        SCOPED_TRACE(button);
        QQuickItem *tab = app->find(QString::fromLatin1(button));
        app->click(tab);
        const auto centreX = [](QQuickItem *item) { return item->mapToScene(QPointF(item->width() / 2, 0)).x(); };
        ASSERT_TRUE(waitFor([&] { return std::abs(centreX(indicator) - centreX(tab)) < 0.5; }));
        const QRect pill = indicator->mapRectToScene(QRectF(0, 0, indicator->width(), indicator->height()))
                               .toAlignedRect()
                               .adjusted(6, 6, -6, -6);
        const QImage image = app->window->grabWindow().copy(pill);
        int dark = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                dark += image.pixelColor(x, y).lightness() < 60 ? 1 : 0;
        EXPECT_GT(dark, 60) << "the picture vanishes into the pill";
        if (QString::fromLatin1(button) == u"homeTabButton"_s)
            app->screenshot(u"home_tab_selected"_s);
    }
}

TEST_F(StudentDashboard, TheCreditsGaugeAndItsScaleStayInsideTheirCard)
{
    ASSERT_TRUE(openMainScreen());
    ASSERT_TRUE(waitFor([&] { return ready(); }));
    QQuickItem *card = app->find(u"creditsGaugeCard"_s);
    ASSERT_TRUE(card);
    const QRectF inside = card->mapRectToScene(QRectF(0, 0, card->width(), card->height())).adjusted(4, 4, -4, -4);
    for (const char *part : {"creditsGaugeArc", "creditsGaugeLow", "creditsGaugeTotal"}) {
        QQuickItem *item = app->find(QString::fromLatin1(part), card);
        ASSERT_TRUE(item) << part;
        const QRectF drawn = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        EXPECT_TRUE(inside.contains(drawn)) << part;
    }
    EXPECT_EQ(text(u"creditsGaugeTotal"_s, card), u"40.0");
}

TEST_F(StudentDashboard, AStudentWithNothingPublishedIsToldSo)
{
    backend->answers[u"get_student_data"_s] = [] {
        nlohmann::ordered_json record = nlohmann::ordered_json::parse(passedRecord);
        record["semester_data"] = nlohmann::ordered_json::array();
        return JsonValue::fromNlohmann(record);
    };
    ASSERT_TRUE(openMainScreen());
    ASSERT_TRUE(waitFor([&] { return ready(); }));
    app->click(app->find(u"resultsTabButton"_s));
    ASSERT_TRUE(waitFor([&] { return AppDriver::shown(app->find(u"noResultsYet"_s)); }));
    EXPECT_EQ(text(u"noResultsYet"_s), u"No results published yet.");
    EXPECT_TRUE(AppDriver::shown(app->find(u"profileDetails"_s, app->find(u"resultsPage"_s))));
}

TEST_F(StudentDashboard, ASemesterLinesUpItsGradesAndShowsCodesAsText)
{
    backend->answers[u"get_student_data"_s] = [] {
        nlohmann::ordered_json record = nlohmann::ordered_json::parse(passedRecord);
        record["semester_data"][0]["subjects"][1]["subcode"] = "<b>EG";
        record["semester_data"][0]["subjects"][1]["stats"] = record["semester_data"][0]["subjects"][0]["stats"];
        record["college_name"] = "Karvell University College of Engineering";
        return JsonValue::fromNlohmann(record);
    };
    ASSERT_TRUE(openMainScreen());
    ASSERT_TRUE(waitFor([&] { return ready(); }));
    app->click(app->find(u"resultsTabButton"_s));
    QQuickItem *first = nullptr;
    ASSERT_TRUE(waitFor([&] { return (first = app->find(u"semesterCard0"_s)) != nullptr; }));
    app->click(first);
    ASSERT_TRUE(app->waitForPage(u"Semesters"_s));
    const qreal width0 = app->find(u"gradeCard"_s, app->find(u"subjectCard0"_s))->width();
    EXPECT_EQ(app->find(u"gradeCard"_s, app->find(u"subjectCard1"_s))->width(), width0) << "the grades do not align";

    // A college name too long for its card is cut, and shown whole while the pointer is on the card.
    QQuickItem *college = app->find(u"rankBox1"_s);
    QQuickItem *title = app->find(u"rankBoxTitle"_s, college);
    ASSERT_TRUE(title->property("truncated").toBool());
    QObject *tip = college->findChild<QObject *>(u"rankBoxFullTitle"_s);
    ASSERT_TRUE(tip);
    QTest::mouseMove(app->window.get(), college->mapToScene(QPointF(college->width() / 2, 20)).toPoint());
    ASSERT_TRUE(waitFor([&] { return tip->property("visible").toBool(); }));
    EXPECT_EQ(tip->property("text").toString(), u"Karvell University College of Engineering");

    app->click(app->find(u"subjectCard1"_s));
    QQuickItem *subject = app->waitForPage(u"Subjects"_s);
    ASSERT_TRUE(subject);
    QQuickItem *code = app->find(u"lineValue"_s, app->find(u"subjectInfoCode"_s, subject));
    EXPECT_EQ(code->property("text").toString(), u"<b>EG");
    EXPECT_EQ(code->property("textFormat").toInt(), int(Qt::PlainText));
}

TEST_F(StudentDashboard, ASemesterKeepsItsScrollAfterASubjectWasOpenedFromIt)
{
    backend->answers[u"get_student_data"_s] = [] {
        nlohmann::ordered_json record = nlohmann::ordered_json::parse(passedRecord);
        nlohmann::ordered_json &subjects = record["semester_data"][0]["subjects"];
        for (int i = 0; i < 12; ++i) {
            nlohmann::ordered_json subject = subjects[0];
            subject["name"] = "Elective " + std::to_string(i);
            subjects.push_back(subject);
        }
        return JsonValue::fromNlohmann(record);
    };
    ASSERT_TRUE(openMainScreen());
    ASSERT_TRUE(waitFor([&] { return ready(); }));
    app->click(app->find(u"resultsTabButton"_s));
    QQuickItem *first = nullptr;
    ASSERT_TRUE(waitFor([&] { return (first = app->find(u"semesterCard0"_s)) != nullptr; }));
    app->click(first);
    QQuickItem *semester = app->waitForPage(u"Semesters"_s);
    ASSERT_TRUE(semester);
    QQuickItem *last = app->find(u"subjectCard9"_s, semester);
    ASSERT_TRUE(last);
    app->scrollIntoView(last);
    QQuickItem *scroller = nullptr;
    for (QQuickItem *up = last->parentItem(); up && !scroller; up = up->parentItem())
        if (up->inherits("QQuickFlickable"))
            scroller = up;
    ASSERT_TRUE(scroller);
    const qreal scrolled = scroller->property("contentY").toReal();
    ASSERT_GT(scrolled, 0);
    app->click(last);
    ASSERT_TRUE(app->waitForPage(u"Subjects"_s));

    app->click(app->find(u"backButton"_s));
    ASSERT_TRUE(app->waitForPage(u"Semesters"_s));
    EXPECT_NEAR(scroller->property("contentY").toReal(), scrolled, 1);
}

TEST(ProfilePicture, AnAddressThatFailsShowsTheDefaultProfilePicture)
{
    const struct {
        const char *address, *shown;
    } cases[] = {{"", "NoImage.png"}, {"http://127.0.0.1:9/nobody.png", "UserProfile@3.png"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.address);
        QmlScene scene(u"import Tallyra.Student\nProfileDetails { identity: ({}); avatarAddress: \"%1\" }"_s.arg(
            QString::fromLatin1(c.address)));
        auto *picture = scene.find("profilePicture");
        ASSERT_TRUE(picture);
        EXPECT_TRUE(waitFor([&] { return picture->property("source").toUrl().toString().endsWith(c.shown); }))
            << picture->property("source").toUrl().toString().toStdString();
    }
}

TEST_F(StudentDashboard, RanksShowTheFourGroupsAsHandedOver)
{
    QQuickItem *page = app->start(destination::ranks({{u"clg_dep"_s, u"1"_s},
                                                      {u"clg"_s, u"4"_s},
                                                      {u"dep"_s, u"9"_s},
                                                      {u"year"_s, 30},
                                                      {u"clg_dep_tot"_s, 12},
                                                      {u"clg_tot"_s, u"60"_s},
                                                      {u"dep_tot"_s, 96},
                                                      {u"year_tot"_s, 480},
                                                      {u"dep_name"_s, u"ECE"_s},
                                                      {u"clg_name"_s, u"KVR"_s}}));
    ASSERT_TRUE(page);
    EXPECT_EQ(text(u"pageTitle"_s), u"Ranks");
    const struct {
        const char *box, *title, *rank, *total;
        QRgb colour;
    } boxes[] = {{"rankBox0", "ECE", "1", "12", palette::amber},
                 {"rankBox1", "KVR", "4", "60", palette::skyBlue},
                 {"rankBox2", "ECE", "9", "96", palette::rosePink},
                 {"rankBox3", "KU", "30", "480", palette::accentGreen}};
    for (const auto &b : boxes) {
        QQuickItem *box = app->find(QString::fromLatin1(b.box));
        EXPECT_EQ(text(u"rankBoxTitle"_s, box), QString::fromLatin1(b.title)) << b.box;
        EXPECT_EQ(text(u"rankBoxRank"_s, box), QString::fromLatin1(b.rank)) << b.box;
        EXPECT_EQ(text(u"rankBoxTotal"_s, box), QString::fromLatin1(b.total)) << b.box;
        EXPECT_EQ(colour(u"rankBoxRank"_s, box), QColor::fromRgba(b.colour)) << b.box;
    }
    app->screenshotWholePage(u"ranks"_s);
}

TEST_F(StudentDashboard, TheOtherUsersMainScreenShowsTheHubWithDemoValues)
{
    backend->answers[u"check_x_real"_s] = [] { return json("false"); };
    ASSERT_TRUE(app->start(destination::otherMainScreen()));
    QQuickItem *home = app->find(u"home"_s);
    ASSERT_TRUE(home);
    EXPECT_EQ(home->property("name").toString(), u"No Name");
    EXPECT_EQ(home->property("department").toString(), u"CSE");
    EXPECT_FALSE(home->property("isStudent").toBool());
    EXPECT_EQ(app->find(u"appBNB"_s), nullptr);
    EXPECT_TRUE(waitFor([&] { return backend->calls.contains(u"function:update_source"_s); }));
    // The onboarding page behind it asks for its own list; the hub's preparation comes last, in this order.
    EXPECT_EQ(backend->calls.mid(backend->calls.indexOf(u"check_x_real"_s)),
              (QStringList{u"check_x_real"_s, u"function:update_source"_s}));
}

} // namespace
