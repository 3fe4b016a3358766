// The student's dashboard driven through the real window over a scripted backend: the record fetch and
// its order, the failure placeholder, the profile's figures for a passed and a failed student, and the
// walk from the results list to a semester and a subject and back.
#include "app_driver.h"
#include "backend/backend_client.h"
#include "backend/backend_error.h"
#include "scripted_backend.h"
#include "state/preference_keys.h"
#include "state/preferences_store.h"

#include "config/theme/palette.h"

#include <QColor>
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
        EXPECT_EQ(backend->calls, c.calls) << c.prepared;
        // The number goes as an integer.
        EXPECT_EQ(backend->params.back(), nlohmann::ordered_json({{"htno_input", 160121733001}}));
        EXPECT_TRUE(AppDriver::shown(app->find(u"profilePage"_s)));
        EXPECT_TRUE(AppDriver::shown(app->find(u"appBNB"_s)));
        EXPECT_FALSE(AppDriver::shown(app->find(u"recordPendingAnimation"_s)));
    }
    const PreferencesStore store = await(PreferencesStore::open(app->plugins()));
    EXPECT_EQ(store.getString(prefs::uid), std::optional<QString>(QString())) << "no signed-in user here";
}

TEST_F(StudentDashboard, AFailedFetchLeavesOnlyThePlaceholder)
{
    const struct {
        const char *what;
        std::function<JsonValue()> prepared;
        std::function<JsonValue()> record;
        QString htno;
        QStringList calls;
    } cases[] = {
        {"check_x_real is no boolean",
         [] { return json(R"("yes")"); },
         [] { return json(passedRecord); },
         u"160121733001"_s,
         {u"check_x_real"_s}},
        {"the record is null",
         [] { return json("true"); },
         [] { return JsonValue(); },
         u"160121733001"_s,
         {u"check_x_real"_s, u"get_student_data"_s}},
        {"the record is a list",
         [] { return json("true"); },
         [] { return json("[]"); },
         u"160121733001"_s,
         {u"check_x_real"_s, u"get_student_data"_s}},
        {"the backend fails",
         [] { return json("true"); },
         []() -> JsonValue { throw BackendError(BackendError::Kind::Network, u"refused"_s); },
         u"160121733001"_s,
         {u"check_x_real"_s, u"get_student_data"_s}},
        {"the number is no number",
         [] { return json("true"); },
         [] { return json(passedRecord); },
         u"16012173300A"_s,
         {u"check_x_real"_s}},
    };
    for (const auto &c : cases) {
        backend->calls.clear();
        backend->answers[u"check_x_real"_s] = c.prepared;
        backend->answers[u"get_student_data"_s] = c.record;
        QQuickItem *screen = openMainScreen(c.htno);
        ASSERT_TRUE(screen);
        ASSERT_TRUE(waitFor([&] { return AppDriver::shown(app->find(u"recordFailedPlaceholder"_s)); })) << c.what;
        EXPECT_EQ(backend->calls, c.calls) << c.what;
        EXPECT_FALSE(AppDriver::shown(app->find(u"recordPendingAnimation"_s))) << c.what;
        EXPECT_FALSE(AppDriver::shown(app->find(u"appBNB"_s))) << c.what;
        EXPECT_EQ(app->find(u"profilePage"_s), nullptr) << c.what;
    }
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
    EXPECT_FALSE(AppDriver::shown(app->find(u"recordFailedPlaceholder"_s)));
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
    ASSERT_TRUE(waitFor([&] { return app->find(u"resultsPage"_s) != nullptr; }));
    EXPECT_EQ(mainState()->property("selectedTab").toInt(), 1);
    EXPECT_EQ(text(u"pageTitle"_s), u"Results");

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
    EXPECT_TRUE(text(u"subjectInfoCredits"_s, subject).endsWith(u"4"));
    EXPECT_TRUE(AppDriver::shown(app->find(u"subjectGradeDistribution"_s, subject)));
    app->screenshot(u"subject_passed"_s);

    app->click(app->find(u"backButton"_s, subject));
    ASSERT_TRUE(app->waitForPage(u"Semesters"_s));
    app->click(app->find(u"backButton"_s));
    ASSERT_TRUE(app->waitForPage(u"StudentMainScreen"_s));
    EXPECT_TRUE(app->find(u"resultsPage"_s));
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
    ASSERT_TRUE(waitFor([&] { return app->find(u"home"_s) != nullptr; }));
    QQuickItem *home = app->find(u"home"_s);
    EXPECT_EQ(home->property("name").toString(), u"ANUMULA SAI PRIYA");
    EXPECT_EQ(home->property("hallTicketNumber").toString(), u"160121733001");
    EXPECT_EQ(home->property("activeSemester").toString(), u"8");
    EXPECT_EQ(home->property("gender").toString(), u"FEMALE");
    EXPECT_TRUE(home->property("isStudent").toBool());

    QMetaObject::invokeMethod(mainState(), "selectTab", Q_ARG(int, 7));
    EXPECT_TRUE(waitFor([&] { return app->find(u"home"_s) != nullptr; }));
    app->click(app->find(u"profileTabButton"_s));
    EXPECT_TRUE(waitFor([&] { return app->find(u"profilePage"_s) != nullptr; }));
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
