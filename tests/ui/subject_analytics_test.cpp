// The subject analytics driven through the real window over a scripted backend: the first opening, a
// semester tab emptying and refilling the selector, the subject-ranking card of one department, a picked
// subject with its pie, grades and either the comparison card or the searchable students table, and the
// failures (an answer without subjects, a subject whose figures cannot be read). With
// TALLYRA_SCREENSHOT_DIR set, the screen's main states are saved.
#include "app_driver.h"
#include "scripted_backend.h"

#include "config/theme/palette.h"

#include <QColor>
#include <gtest/gtest.h>

using namespace tallyra;
using namespace tallyra::test;
using namespace Qt::Literals::StringLiterals;

namespace {

// The tests open the screen with this number and expect year 2020 in the requests and "Batch :
// 2020 - 2024" in the header. It is also the number of the first student that subjectsAnswer
// writes, "1601207330" followed by "01".
const QString htno2020 = u"160120733001"_s;

// The subjects of a semester ("Sem4 Maths", …), most failed first. Each has a grade distribution, the
// comparison lists and, for one class, its students.
JsonValue subjectsAnswer(const QString &semester, bool rankings, bool students, bool emptyDepartments = false)
{
    // The reply is put together as text and parsed once at the end, so a slip in a bracket or
    // comma spoils the whole answer, not one subject. The two flags add their lists independently;
    // with both false a subject carries just its counts and grades.
    QByteArray text = R"({"stats":[)";
    const char *names[] = {"Maths", "Physics", "Chemistry"};
    for (int i = 0; i < 3; ++i) {
        // Fails go 30, 20, 10 for Maths, Physics and Chemistry, and passes 70, 80, 90. As 100
        // students appeared, each count is also its percentage. Tests below rely on these numbers
        // and on this order.
        const int fail = 30 - 10 * i;
        // The semester goes into the subject name, so a selector still holding another semester's
        // subjects can be told apart: "Sem1 Maths" against "Sem4 Maths". The grade shares are the
        // same for each subject and add up to 100.
        text += QByteArray(i ? "," : "") + R"({"subject_name":")" + semester.toUtf8() + " " + names[i]
                + R"(","pass_count":)" + QByteArray::number(100 - fail) + R"(,"fail_count":)" + QByteArray::number(fail)
                + R"(,"total_appeared":100,"pass_percentage":)" + QByteArray::number(100 - fail)
                + R"(,"fail_percentage":)" + QByteArray::number(fail)
                + R"(,"gpa_distribution":{"S_percentage":10,"A_percentage":20,"B_percentage":20,"C_percentage":15,)"
                  R"("D_percentage":5,"E_percentage":0,"F_percentage":25,"Ab_percentage":5,"Unknown_percentage":0})";
        if (rankings) {
            text += R"(,"college_ranking":[{"college":"Apex Institute","pass_percentage":80,"total_appeared":60},)"
                    R"({"college":"Zenith College","pass_percentage":62.5,"total_appeared":40}])";
            // With emptyDepartments the key is still sent, with an empty list. That is a different
            // case from rankings being false, where neither ranking key is present.
            text += emptyDepartments
                        ? R"(,"department_ranking":[])"
                        : R"(,"department_ranking":[{"department":"CSE","pass_percentage":75,)"
                          R"("total_appeared":52},{"department":"MECH","pass_percentage":66.67,"total_appeared":48}])";
        }
        // Twelve students are enough to fill one table page of ten and start a second. The number
        // is padded to two digits so that each Htno has twelve characters. Each fourth student (4,
        // 8 and 12) gets an F and one backlog; the others get an A and none.
        if (students) {
            text += R"(,"students":[)";
            for (int s = 1; s <= 12; ++s)
                text += QByteArray(s > 1 ? "," : "") + R"({"Htno":"1601207330)"
                        + QByteArray::number(s).rightJustified(2, '0') + R"(","Name":"Student )" + QByteArray::number(s)
                        + R"(","grade":")" + (s % 4 ? "A" : "F") + R"(","total_backlogs":")"
                        + QByteArray::number(s % 4 ? 0 : 1) + R"("})";
            text += "]";
        }
        text += "}";
    }
    return JsonValue::parse(text + "]}");
}

// Each test starts the app itself, so it can first replace an answer or hold the backend. After
// that the pattern is to act on the window, wait until the expected request has been recorded and
// the screen has settled, and then read properties of the items by name.
class SubjectAnalyticsScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        backend = std::make_shared<ScriptedBackend>();
        // 2021 comes first in the list, yet the tests expect 2020 to be selected, so a screen that
        // simply took the first year would fail them.
        backend->answers[u"fetch_enrollment_years"_s] = [] {
            return JsonValue::parse(QByteArray(R"(["2021","2020"])"));
        };
        // Each semester has its own subjects.
        const auto semester = [this] { return QString::fromStdString(backend->params.back().value("sem_status", "")); };
        // The lambdas copy semester, because the local one is gone once SetUp returns. The
        // semester is read when an answer is produced, not here, so the subjects follow the latest
        // recorded request. Of the four answers, the one for a single college and department alone
        // has students, and it alone lacks the ranking lists.
        backend->answers[u"subjectanalytics_y"_s] = [=] { return subjectsAnswer(semester(), true, false); };
        backend->answers[u"subjectanalytics_yc"_s] = [=] { return subjectsAnswer(semester(), true, false); };
        backend->answers[u"subjectanalytics_yd"_s] = [=] { return subjectsAnswer(semester(), true, false); };
        backend->answers[u"subjectanalytics_ycd"_s] = [=] { return subjectsAnswer(semester(), false, true); };
        app = std::make_unique<AppDriver>(backend);
    }
    // The app goes while the fixture is still whole, since the scripted answers hold a pointer to
    // the fixture and read its backend.
    void TearDown() override { app.reset(); }

    // Looked up anew on each call instead of being kept, so it follows the current page. It is
    // null when the page has no such object, and the callers use it unchecked, so the screen must
    // be open first.
    QObject *screenState() const { return app->currentPage()->findChild<QObject *>(u"subjectAnalyticsState"_s); }
    // An item of the page of the selected tab.
    QQuickItem *inPage(const QString &name) const
    {
        // The search starts at the current tab's page, not at the window, so an item of the same
        // name on another tab's page is not picked up. The result is null when there are no pages
        // or no current one.
        QQuickItem *pages = app->find(u"tabPages"_s);
        QQuickItem *current = pages ? pages->property("currentItem").value<QQuickItem *>() : nullptr;
        return current ? app->find(name, current) : nullptr;
    }
    bool shownInPage(const QString &name) const { return AppDriver::shown(inPage(name)); }
    QString headerLine(const QString &label) const
    {
        // A line that is missing or hidden gives an empty string, so a comparison fails with a
        // readable message instead of a crash.
        QQuickItem *line = inPage(u"headerLine "_s + label);
        return line && AppDriver::shown(line) ? line->property("line").toString() : QString();
    }
    // The selector is searched for in the whole window because it lies outside the tab pages: it
    // stays visible while they are hidden during loading.
    QQuickItem *selector() const { return app->find(u"subjectSelector"_s); }
    QStringList selectorEntries() const
    {
        QStringList entries;
        for (const QVariant &entry : selector()->property("entries").toList())
            entries << entry.toString();
        return entries;
    }
    // This can still be true from the previous load just after a click or a filter change. Tests
    // that need the new figures therefore wait for the new request as well.
    bool settled() const { return !screenState()->property("loading").toBool() && inPage(u"subjectAnalyticsView"_s); }
    void applyFilters(const QString &college, const QString &department)
    {
        // The screen's method is invoked by name, without going through the filter controls. The
        // result is not checked, so a changed name or signature shows up later as a wait that runs
        // out. The extra parentheses keep the commas of the braced map from splitting the macro's
        // arguments.
        QMetaObject::invokeMethod(
            screenState(), "applySubjectFilters",
            Q_ARG(QVariantMap,
                  (QVariantMap{{u"year"_s, u"2020"_s}, {u"college"_s, college}, {u"department"_s, department}})));
    }

    // Shared with the driver, so a test can change answers, hold replies and read the recorded
    // calls while the app runs. Being declared before app, it is also destroyed after it.
    std::shared_ptr<ScriptedBackend> backend;
    std::unique_ptr<AppDriver> app;
};

} // namespace

TEST_F(SubjectAnalyticsScreen, OpensOnTheFirstSemesterAndATabRefillsTheSelector)
{
    // Set before the start so that the loading state lasts long enough to be examined.
    backend->holding = true;
    ASSERT_TRUE(app->start(destination::subjectAnalytics(htno2020)));
    EXPECT_EQ(app->find(u"pageTitle"_s)->property("text").toString(), u"Subject Analytics"_s);
    // Loading: the bolt stands in for the pages, the tabs and the selector stay.
    EXPECT_TRUE(AppDriver::shown(app->find(u"subjectPendingAnimation"_s)));
    EXPECT_FALSE(AppDriver::shown(app->find(u"tabPages"_s)));
    EXPECT_TRUE(AppDriver::shown(selector()));
    EXPECT_TRUE(AppDriver::shown(app->find(u"tab Sem 1"_s)));
    // A null result is asked for here, so the tab must not exist at all; being hidden would not be
    // enough.
    EXPECT_FALSE(app->find(u"tab Overall"_s));
    backend->holding = false;

    ASSERT_TRUE(waitFor([&] { return settled(); }));
    // ordered_json compares its keys in sequence, so this fixes the order of the parameters as
    // well as their values. The first call is taken because the opening request is the one of
    // interest.
    EXPECT_EQ(backend->callsOf(u"subjectanalytics_y"_s).front(),
              (nlohmann::ordered_json{{"year_input", "2020"}, {"sem_status", "Sem1"}}));
    // "KU" stands for no particular college: applying it as the college filter later leads to
    // requests without a college name.
    EXPECT_EQ(inPage(u"headerCollege"_s)->property("text").toString(), u"KU"_s);
    EXPECT_EQ(headerLine(u"Batch :"_s), u"Batch : 2020 - 2024"_s);
    EXPECT_EQ(headerLine(u"Semester :"_s), u"Semester : Sem1"_s);
    EXPECT_EQ(headerLine(u"Department :"_s), u"Department : All"_s);
    // No subject and every department: the header alone.
    EXPECT_FALSE(shownInPage(u"subjectRankingCard"_s));
    EXPECT_FALSE(shownInPage(u"chosenSubjectSection"_s));
    EXPECT_EQ(selectorEntries(), (QStringList{u"Sem1 Maths"_s, u"Sem1 Physics"_s, u"Sem1 Chemistry"_s}));
    EXPECT_EQ(selector()->property("label").toString(), u"Subject"_s);
    EXPECT_EQ(app->find(u"dropdownShownText"_s, selector())->property("text").toString(), u"Select a Subject"_s);
    app->screenshot(u"subject_analytics"_s);

    // A subject picked, then another semester: the selector is emptied while it loads, then refilled.
    app->choose(selector(), u"Sem1 Physics"_s);
    ASSERT_TRUE(waitFor([&] { return shownInPage(u"chosenSubjectSection"_s); }));
    // Held again before the click; otherwise the new subjects could arrive before the emptied
    // selector is checked.
    backend->holding = true;
    app->click(app->find(u"tab Sem 4"_s));
    // The recorded request proves that the tab change has reached the backend. Checking the
    // selector earlier could still see the entries of Sem1.
    ASSERT_TRUE(
        waitFor([&] { return backend->callsOf(u"subjectanalytics_y"_s).back().value("sem_status", "") == "Sem4"; }));
    EXPECT_TRUE(selectorEntries().isEmpty());
    EXPECT_EQ(screenState()->property("selectorText").value<QObject *>()->property("text").toString(), QString());
    EXPECT_FALSE(screenState()->property("subjectChosen").toBool());
    EXPECT_TRUE(AppDriver::shown(app->find(u"subjectPendingAnimation"_s)));
    backend->holding = false;
    ASSERT_TRUE(waitFor([&] { return settled(); }));
    // Tabs count from 0, so Sem 4 is index 3.
    EXPECT_EQ(app->find(u"tabPages"_s)->property("currentIndex").toInt(), 3);
    EXPECT_EQ(headerLine(u"Semester :"_s), u"Semester : Sem4"_s);
    EXPECT_EQ(selectorEntries(), (QStringList{u"Sem4 Maths"_s, u"Sem4 Physics"_s, u"Sem4 Chemistry"_s}));
    EXPECT_EQ(app->find(u"dropdownShownText"_s, selector())->property("text").toString(), u"Select a Subject"_s);
    EXPECT_FALSE(shownInPage(u"chosenSubjectSection"_s));
}

TEST_F(SubjectAnalyticsScreen, OneDepartmentRanksTheSubjectsByFailPercentage)
{
    ASSERT_TRUE(app->start(destination::subjectAnalytics(htno2020)));
    ASSERT_TRUE(waitFor([&] { return settled(); }));
    applyFilters(u"KU"_s, u"CSE"_s);
    // The call is checked before settled(), because the first load has already left the screen
    // settled and that test alone would pass at once.
    ASSERT_TRUE(waitFor([&] { return !backend->callsOf(u"subjectanalytics_yd"_s).empty() && settled(); }));
    EXPECT_EQ(
        backend->callsOf(u"subjectanalytics_yd"_s).back(),
        (nlohmann::ordered_json{{"year_input", "2020"}, {"department_name_param", "CSE"}, {"sem_status", "Sem1"}}));
    EXPECT_EQ(headerLine(u"Department :"_s), u"Department : CSE"_s);
    QQuickItem *card = inPage(u"subjectRankingCard"_s);
    ASSERT_TRUE(AppDriver::shown(card));
    // Three subjects at 100 each give 300, so the height depends on the number of subjects in the
    // answer.
    EXPECT_EQ(card->height(), 300) << "100 high per subject";
    EXPECT_EQ(card->property("title").toString(), u"Subject Ranking"_s);
    EXPECT_EQ(card->property("labels").toStringList(),
              (QStringList{u"Sem1 Maths"_s, u"Sem1 Physics"_s, u"Sem1 Chemistry"_s}));
    // These are the fail percentages, not the pass percentages: 30 - 10 * i for i = 0, 1 and 2.
    EXPECT_EQ(card->property("percentages").toList(), (QVariantList{30.0, 20.0, 10.0}));
    EXPECT_EQ(card->property("totals").toList(), (QVariantList{100LL, 100LL, 100LL}));
    EXPECT_EQ(card->property("chartColor").value<QColor>(), QColor::fromRgba(palette::alertRed));
    app->screenshot(u"subject_analytics_department"_s);

    // A picked subject takes the card's place; the comparison card follows its charts.
    app->choose(selector(), u"Sem1 Maths"_s);
    // The answer for one department carries both ranking lists, which is why the comparison card
    // can appear here, unlike in the test for one class.
    ASSERT_TRUE(waitFor([&] { return shownInPage(u"chosenSubjectSection"_s); }));
    EXPECT_FALSE(shownInPage(u"subjectRankingCard"_s));
    EXPECT_TRUE(shownInPage(u"clgDepartRanking"_s));
}

TEST_F(SubjectAnalyticsScreen, OneClassShowsThePieTheGradesAndASearchableStudentsTable)
{
    ASSERT_TRUE(app->start(destination::subjectAnalytics(htno2020)));
    ASSERT_TRUE(waitFor([&] { return settled(); }));
    // The semester is changed before the filters so that the later request shows whether it is
    // kept: it must ask for Sem2, not fall back to Sem1.
    app->click(app->find(u"tab Sem 2"_s));
    ASSERT_TRUE(
        waitFor([&] { return backend->callsOf(u"subjectanalytics_y"_s).back().value("sem_status", "") == "Sem2"; }));
    applyFilters(u"Apex Institute"_s, u"CSE"_s);
    ASSERT_TRUE(waitFor([&] { return !backend->callsOf(u"subjectanalytics_ycd"_s).empty() && settled(); }));
    EXPECT_EQ(backend->callsOf(u"subjectanalytics_ycd"_s).back(),
              (nlohmann::ordered_json{{"year_input", "2020"},
                                      {"college_name_param", "Apex Institute"},
                                      {"department_name_param", "CSE"},
                                      {"sem_status", "Sem2"}}));
    EXPECT_EQ(inPage(u"headerCollege"_s)->property("text").toString(), u"Apex Institute"_s);

    // Typing narrows the selector's menu; choosing picks the subject.
    app->choose(selector(), u"Sem2 Physics"_s);
    ASSERT_TRUE(waitFor([&] { return shownInPage(u"chosenSubjectSection"_s); }));
    EXPECT_EQ(inPage(u"passFailSubjectName"_s)->property("text").toString(), u"Sem2 Physics"_s);
    // The heading is a heading (display small), not a footnote.
    EXPECT_GE(inPage(u"passFailHeading"_s)->height(), 18);
    // The pie gets the reply's own figures.
    const JsonValue figures = inPage(u"passFailPie"_s)->property("figures").value<JsonValue>();
    // Physics is the second subject, so 20 failed and 80 passed. The type is checked too: the
    // count must still be an integer when it reaches the pie.
    EXPECT_TRUE(figures.value("pass_count").isInteger());
    EXPECT_EQ(figures.value("pass_count").toInteger(), 80);
    EXPECT_EQ(figures.value("total_appeared").toInteger(), 100);
    QQuickItem *grades = inPage(u"gradeDistributionCard"_s);
    ASSERT_TRUE(AppDriver::shown(grades));
    // Grades with a share of 0, here E and "unk", keep their place in the chart. That makes nine
    // labels, and 9 * 50 gives the height of 450 below.
    EXPECT_EQ(grades->property("labels").toStringList(), (QStringList{"S", "A", "B", "C", "D", "E", "F", "Ab", "unk"}));
    EXPECT_EQ(grades->height(), 450) << "50 high per grade";
    EXPECT_EQ(grades->property("chartColor").value<QColor>(), QColor::fromRgba(palette::accentGreen));
    // The answer for one class has no ranking lists, so there is nothing to compare and the
    // students take their place.
    EXPECT_FALSE(shownInPage(u"clgDepartRanking"_s));
    ASSERT_TRUE(shownInPage(u"studentsSection"_s));
    QQuickItem *table = inPage(u"studentsPerformanceTable"_s);
    EXPECT_EQ(app->find(u"tableHeader"_s, table)->property("text").toString(), u"Students Performance"_s);
    EXPECT_EQ(app->find(u"pageRange"_s, table)->property("text").toString(), u"1–10 of 12"_s);
    EXPECT_EQ(app->find(u"cell Name"_s, table)->property("text").toString(), u"Student 1"_s);
    app->notices().clear();
    app->scrollIntoView(table);
    app->screenshot(u"subject_analytics_students"_s);
    // The first and last page buttons.
    ASSERT_TRUE(AppDriver::shown(app->find(u"lastPage"_s, table)));
    // The signal is emitted directly, so the button need not lie within the visible part of the
    // window. There is no wait afterwards, which means the table has to change its page at once.
    QMetaObject::invokeMethod(app->find(u"lastPage"_s, table), "clicked");
    EXPECT_EQ(app->find(u"pageRange"_s, table)->property("text").toString(), u"11–12 of 12"_s);
    EXPECT_TRUE(AppDriver::shown(app->find(u"firstPage"_s, table)));
    QMetaObject::invokeMethod(app->find(u"firstPage"_s, table), "clicked");
    EXPECT_EQ(app->find(u"pageRange"_s, table)->property("text").toString(), u"1–10 of 12"_s);

    QQuickItem *search = inPage(u"studentSearchField"_s);
    // The filters' "Note!" lies over the bottom of the window, where the field is scrolled to.
    app->notices().clear();
    app->click(search);
    // Typed keys go to the item with focus, so typing before the field has it would lose
    // characters.
    ASSERT_TRUE(waitFor([&] { return search->hasActiveFocus(); }));
    app->type(u"73301"_s);
    // "73301" matches inside the roll number: 160120733010, 160120733011 and 160120733012 contain
    // it, while 160120733001 to 160120733009 have "73300" there. The range also shows that the
    // count is that of the matches, not of the twelve students.
    ASSERT_TRUE(waitFor([&] { return app->find(u"pageRange"_s, table)->property("text").toString() == u"1–3 of 3"_s; }))
        << app->find(u"pageRange"_s, table)->property("text").toString().toStdString();
    EXPECT_EQ(app->find(u"cell Htno"_s, table)->property("text").toString(), u"160120733010"_s);
    app->screenshot(u"subject_analytics_students_search"_s);
    // One Backspace for each character of "73301"; any left over would become part of the next
    // search.
    for (int i = 0; i < 5; ++i)
        app->key(Qt::Key_Backspace);
    // The lower-case text has to find "Student 12", so the search covers names and ignores case.
    // "Student 1" and "Student 2" do not contain it, which leaves one row, and as 12 divides by 4
    // its grade is F.
    app->type(u"student 12"_s);
    ASSERT_TRUE(
        waitFor([&] { return app->find(u"pageRange"_s, table)->property("text").toString() == u"1–1 of 1"_s; }));
    EXPECT_EQ(app->find(u"cell grade"_s, table)->property("text").toString(), u"F"_s);
}

TEST_F(SubjectAnalyticsScreen, TheComparisonCardTogglesAndNeedsBothListsForTheWholeUniversity)
{
    // Replaced before the start because the opening load already uses this answer. It joins Maths
    // (element 0), which has both lists, with Physics (element 1) from a second reply whose
    // department list is empty.
    backend->answers[u"subjectanalytics_y"_s] = [] {
        QByteArray both = subjectsAnswer(u"Sem1"_s, true, false).value("stats").at(0).toJson();
        QByteArray noDepartments = subjectsAnswer(u"Sem1"_s, true, false, true).value("stats").at(1).toJson();
        return JsonValue::parse(R"({"stats":[)" + both + "," + noDepartments + "]}");
    };
    ASSERT_TRUE(app->start(destination::subjectAnalytics(htno2020)));
    ASSERT_TRUE(waitFor([&] { return settled(); }));
    app->choose(selector(), u"Sem1 Physics"_s);
    // Waiting for the subject's section first gives the next check its meaning: the card is
    // missing although a subject is shown.
    ASSERT_TRUE(waitFor([&] { return shownInPage(u"chosenSubjectSection"_s); }));
    EXPECT_FALSE(shownInPage(u"clgDepartRanking"_s)) << "no departments to compare";

    app->choose(selector(), u"Sem1 Maths"_s);
    ASSERT_TRUE(waitFor([&] { return shownInPage(u"clgDepartRanking"_s); }));
    EXPECT_EQ(inPage(u"clgDepartRankingCard"_s)->height(), 510) << "a window 360 wide";
    QQuickItem *chart = inPage(u"comparisonChart"_s);
    QQuickItem *label = inPage(u"comparisonToggleLabel"_s);
    // Colleges are shown first, so the labels come from college_ranking until the toggle is
    // clicked.
    EXPECT_EQ(label->property("text").toString(), u"College"_s);
    EXPECT_EQ(label->property("color").value<QColor>(), QColor::fromRgba(palette::skyBlue));
    EXPECT_EQ(chart->property("labels").toStringList(), (QStringList{u"Apex Institute"_s, u"Zenith College"_s}));
    EXPECT_EQ(chart->property("title").toString(), u"College Performance"_s);
    EXPECT_EQ(chart->property("color").value<QColor>(), QColor::fromRgba(palette::skyBlue));
    app->notices().clear();
    app->scrollIntoView(inPage(u"clgDepartRankingCard"_s));
    app->screenshot(u"subject_analytics_comparison"_s);

    app->notices().clear();
    app->click(inPage(u"comparisonToggle"_s));
    ASSERT_TRUE(waitFor([&] { return label->property("text").toString() == u"Department"_s; }));
    // For colleges the label and the chart share one colour; for departments they differ, the
    // label taking materialYellow and the chart amber.
    EXPECT_EQ(label->property("color").value<QColor>(), QColor::fromRgba(palette::materialYellow));
    EXPECT_EQ(chart->property("labels").toStringList(), (QStringList{u"CSE"_s, u"MECH"_s}));
    // The shortened word with its two dots is the literal title, so it has to match exactly.
    EXPECT_EQ(chart->property("title").toString(), u"Depart.. Performance"_s);
    EXPECT_EQ(chart->property("categoryName").toString(), u"Departments"_s);
    EXPECT_EQ(chart->property("color").value<QColor>(), QColor::fromRgba(palette::amber));
    EXPECT_EQ(chart->property("labelRoom").toReal(), 80);
}

TEST_F(SubjectAnalyticsScreen, AnAnswerWithoutSubjectsOrUnreadableFiguresChangesNothing)
{
    ASSERT_TRUE(app->start(destination::subjectAnalytics(htno2020)));
    ASSERT_TRUE(waitFor([&] { return settled(); }));
    // A subject is picked first so that the filter change has something to forget.
    app->choose(selector(), u"Sem1 Maths"_s);
    ASSERT_TRUE(waitFor([&] { return shownInPage(u"chosenSubjectSection"_s); }));

    // An answer without a "stats" array is a failed fetch: logged, told, and the filter's figures are
    // not taken (the filter itself forgot the subject and the lists).
    backend->answers[u"subjectanalytics_yd"_s] = [] { return JsonValue::parse(QByteArray(R"({"subjects":[]})")); };
    applyFilters(u"KU"_s, u"CSE"_s);
    ASSERT_TRUE(waitFor([&] { return app->notices().current().value(u"title"_s) == u"Couldn't load the figures"_s; },
                        std::chrono::seconds(15)));
    // Only the start of the message is fixed; what follows may vary with the reply.
    EXPECT_TRUE(screenState()->property("failure").toString().startsWith(u"Unexpected response format: "_s));
    ASSERT_TRUE(waitFor([&] { return settled(); }));
    EXPECT_TRUE(selectorEntries().isEmpty());
    // CSE was requested, but its answer was refused, so the flag still describes the opening
    // answer for every department.
    EXPECT_TRUE(screenState()->property("allDepartments").toBool()) << "the narrowing of the last answer taken";

    // A subject whose grades cannot be read: picking it changes nothing.
    backend->answers[u"subjectanalytics_y"_s] = [] {
        return JsonValue::parse(
            QByteArray(R"({"stats":[{"subject_name":"Good","pass_count":1,"fail_count":0,"total_appeared":1,)"
                       R"("pass_percentage":100,"fail_percentage":0,"gpa_distribution":{}},)"
                       R"({"subject_name":"Broken","gpa_distribution":{"S_percentage":"lots"}}]})"));
    };
    applyFilters(u"KU"_s, u"All"_s);
    // The failed load left the selector empty, so two entries can only come from the new answer.
    ASSERT_TRUE(waitFor([&] { return selectorEntries().size() == 2 && settled(); }));
    app->choose(selector(), u"Good"_s);
    ASSERT_TRUE(waitFor([&] { return shownInPage(u"chosenSubjectSection"_s); }));
    EXPECT_FALSE(shownInPage(u"gradeDistributionCard"_s)) << "an empty distribution";
    // "Good" was picked beforehand so that a refused choice can be seen: the name stays "Good"
    // both in the screen's state and on the page, instead of turning empty or into "Broken".
    app->choose(selector(), u"Broken"_s);
    EXPECT_EQ(screenState()->property("chosenSubjectName").toString(), u"Good"_s);
    EXPECT_EQ(inPage(u"passFailSubjectName"_s)->property("text").toString(), u"Good"_s);
}
