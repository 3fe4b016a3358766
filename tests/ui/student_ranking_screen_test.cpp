// The student ranking driven through the real window over a scripted backend: the first opening (bolt
// animation, then the whole-university list of students who passed), the Pass/Fail toggle fetching the list
// alone and the toggle following the status after a tab change, a college and department narrowing the
// columns, the table's sort arrow and reset, the distributions of each answer, and failures keeping what is
// shown. With TALLYRA_SCREENSHOT_DIR set, the main states are saved.
#include "app_driver.h"
#include "scripted_backend.h"

#include "config/theme/palette.h"
#include "widgets/charts/pie_chart_item.h"

#include <QColor>
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

using namespace tallyra;
using namespace tallyra::test;
using namespace Qt::Literals::StringLiterals;

namespace {

// The screen is opened for this number and the tests expect year_input "2020" with it, the one
// year the scripted backend offers. The number is not among the listed students, whose last digits
// run from 77 to 99.
const QString htno2020 = u"160120733001"_s;

// `count` students of the status asked for, in ranking order.
QByteArray studentRows(bool passed, int count)
{
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (int i = 1; i <= count; ++i) {
        const std::string n = std::to_string(i);
        // std::round returns a double, so the division by 10 keeps its decimal: student 1 gets 98
        // / 10 = 9.8, where plain ints would give 9. Odd students go to one college and even ones
        // to the other.
        rows.push_back({{"Htno", "1601207330" + std::to_string(100 - i)},
                        {"Name", (passed ? "PASSED STUDENT " : "FAILED STUDENT ") + n},
                        {"college_name", i % 2 ? "Zenith College" : "Apex Institute"},
                        {"department_name", "CSE"},
                        {"gpa", passed ? nlohmann::ordered_json(std::round(99 - i) / 10) : nullptr},
                        {"backlogs", passed ? 0 : i},
                        {"sem_status", passed ? "Passed" : "Failed"},
                        {"gparank", passed ? nlohmann::ordered_json(i) : nullptr},
                        {"backlogsrank", passed ? nullptr : nlohmann::ordered_json(i)}});
    }
    return QByteArray::fromStdString(rows.dump());
}

const QByteArray stats = R"({"total_students":40,"pass_count":23,"fail_count":15,"pass_percentage":57.5,)"
                         R"("fail_percentage":37.5,"not_attempted_count":0,"not_attempted_percentage":0,)"
                         R"("mal_count":0,"mal_percentage":0,"det_count":2,"det_percentage":5})";
// The first bar's 20 is what the distribution test looks for; a 0 there means the answer had no
// GPA figures.
const QByteArray gpaDistribution =
    R"({"gpa_9_to_10_percentage":20,"gpa_8_to_9_percentage":30,)"
    R"("gpa_7_to_8_percentage":25,"gpa_6_to_7_percentage":15,"gpa_5_to_6_percentage":10})";
const QByteArray semesterBacklogs = R"({"backlogs_1_percentage":40,"backlogs_2_percentage":20,)"
                                    R"("backlogs_3_percentage":10,"backlogs_4_percentage":10,)"
                                    R"("backlogs_5_percentage":10,"backlogs_5_plus_percentage":10})";

class StudentRankingScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test gets a fresh backend and app, so call counts start from zero and an answer
        // replaced in one test does not reach the next.
        backend = std::make_shared<ScriptedBackend>();
        backend->answers[u"fetch_enrollment_years"_s] = [] { return JsonValue::parse(QByteArray(R"(["2020"])")); };
        for (const char *procedure :
             {"studentranking_py", "studentranking_pyc", "studentranking_pyd", "studentranking_pycd"}) {
            // The four procedures share one answer, so a test tells them apart by the recorded
            // calls and not by the data. The lambda captures the fixture and reads the answer
            // strings when a request comes, which lets a test change statsAnswer and the others
            // before or after the start.
            backend->answers[QString::fromLatin1(procedure)] = [this] {
                // The status is read from the latest recorded call, so the backend must record the
                // parameters before it runs the answer. Any status but "Pass", a missing one
                // included, gets the 15 failed students.
                const bool passed = backend->params.back().value("performance_status", "") == "Pass";
                return JsonValue::parse("{\"students\":" + studentRows(passed, passed ? 23 : 15)
                                        + ",\"stats\":" + statsAnswer + ",\"gpa_distribution\":" + gpaAnswer
                                        + ",\"backlogs_distribution\":" + backlogAnswer + "}");
            };
        }
        app = std::make_unique<AppDriver>(backend);
    }
    // The app goes first, while the backend and the strings its answers read still exist. Left to
    // the destructors, members die in reverse order and the three answer strings would go before
    // the app.
    void TearDown() override { app.reset(); }

    // Found afresh by object name at each call, because the current page can change within a test.
    QObject *rankingState() const { return app->currentPage()->findChild<QObject *>(u"studentRankingState"_s); }
    // A missing item gives "<no name>" and not an empty string, so a failed comparison names the
    // item and a missing label cannot pass for an empty one.
    QString text(const QString &name) const
    {
        QQuickItem *item = app->find(name);
        return item ? item->property("text").toString() : u"<no %1>"_s.arg(name);
    }
    bool shown(const QString &name) const { return AppDriver::shown(app->find(name)); }
    // The column labels of the table shown.
    QStringList columnLabels() const
    {
        QQuickItem *table = app->find(u"studentPagedTable"_s);
        QStringList labels;
        // An empty list while there is no table lets a waitFor condition simply ask again until
        // the table is there.
        if (!table)
            return labels;
        for (const QVariant &column : table->property("columns").toList())
            labels << column.toMap().value(u"label"_s).toString();
        return labels;
    }
    // Taps an item of the page, scrolled near the top (the filters' "Note!" covers the window's foot).
    void tap(const QString &name)
    {
        QQuickItem *item = app->find(name);
        ASSERT_TRUE(item) << name.toStdString();
        // Clearing first means that a notice a test waits for after the tap was raised after this
        // point, not left from an earlier step.
        app->notices().clear();
        // Walks up to the nearest flickable whose content is taller than itself; one that has
        // nothing to scroll is passed over in favour of an outer one.
        for (QQuickItem *up = item->parentItem(); up; up = up->parentItem()) {
            if (!up->inherits("QQuickFlickable") || up->property("contentHeight").toReal() <= up->height())
                continue;
            auto *content = up->property("contentItem").value<QQuickItem *>();
            // Leaves the item 100 pixels below the top of the view: at y 640 in the content
            // contentY becomes 540, and at y 60 it is held at 0 rather than -40.
            up->setProperty("contentY", std::max(0.0, item->mapToItem(content, QPointF(0, 0)).y() - 100));
            break;
        }
        app->click(item);
    }
    // The list is shown (not the animation, not the list's spinner).
    bool tableShown() const { return shown(u"studentPagedTable"_s) || shown(u"noStudents"_s); }

    std::shared_ptr<ScriptedBackend> backend;
    std::unique_ptr<AppDriver> app;
    // Parts of the next answer, spliced into the JSON as raw text. Each must be a valid JSON
    // value, so a distribution is left out with "null", not with an empty string.
    QByteArray statsAnswer = stats;
    QByteArray gpaAnswer = gpaDistribution;
    QByteArray backlogAnswer = semesterBacklogs;
};

} // namespace

TEST_F(StudentRankingScreen, OpensOnTheBoltThenThePassedStudentsOfTheWholeUniversity)
{
    // Held before the start, so the answer cannot arrive before the animation has been seen.
    backend->holding = true;
    ASSERT_TRUE(app->start(destination::studentRanking(htno2020)));
    ASSERT_TRUE(waitFor([&] { return shown(u"studentPendingAnimation"_s); }));
    EXPECT_FALSE(tableShown());
    EXPECT_EQ(text(u"pageTitle"_s), u"Student Ranking"_s);
    backend->holding = false;

    ASSERT_TRUE(waitFor([&] { return tableShown(); }));
    EXPECT_FALSE(shown(u"studentPendingAnimation"_s));
    // One call has to bring the list, the figures and the distributions; a second one here would
    // mean the opening fetches something twice.
    ASSERT_EQ(backend->callsOf(u"studentranking_py"_s).size(), 1u);
    // ordered_json compares its keys in order, so the expected parameters are written in the order
    // they are sent. The outer parentheses keep the commas inside the braces from splitting the
    // macro's arguments.
    EXPECT_EQ(backend->callsOf(u"studentranking_py"_s).front(),
              (nlohmann::ordered_json{{"performance_status", "Pass"}, {"year_input", "2020"}, {"gpa_status", "CGPA"}}));
    EXPECT_EQ(text(u"headerCollege"_s), u"KU"_s);
    EXPECT_EQ(columnLabels(), (QStringList{"H.T.No.", "Name", "College", "Department", "GPA", "Rank"}));
    EXPECT_EQ(text(u"tableHeader"_s), u"Passed Student Ranking"_s);
    EXPECT_EQ(app->find(u"tableHeader"_s)->property("color").value<QColor>(), QColor::fromRgba(palette::accentGreen));
    // The full set of columns asks for 900; once a college or department drops a column the table
    // asks for 700.
    EXPECT_EQ(app->find(u"studentPagedTable"_s)->property("minimumWidth").toInt(), 900);
    EXPECT_EQ(text(u"pageRange"_s), u"1–10 of 23"_s);
    EXPECT_EQ(text(u"cell Name"_s), u"PASSED STUDENT 1"_s);
    EXPECT_EQ(text(u"performanceToggleLabel"_s), u"Pass"_s);
    EXPECT_TRUE(shown(u"passFailSection"_s));
    EXPECT_TRUE(shown(u"distributionCard"_s));
    EXPECT_TRUE(shown(u"distributionChart"_s));
    app->screenshot(u"student_ranking"_s);
}

TEST_F(StudentRankingScreen, TheToggleFetchesTheListAloneAndFollowsTheStatusAcrossTabs)
{
    ASSERT_TRUE(app->start(destination::studentRanking(htno2020)));
    ASSERT_TRUE(waitFor([&] { return tableShown(); }));
    QObject *pageState = rankingState();

    // Holding the answer keeps the list's spinner up long enough to check that the toggle already
    // says "Fail" and that the pie has stayed.
    backend->holding = true;
    tap(u"performanceToggle"_s);
    ASSERT_TRUE(waitFor([&] { return shown(u"studentListProgress"_s); }));
    EXPECT_EQ(text(u"performanceToggleLabel"_s), u"Fail"_s);
    EXPECT_TRUE(shown(u"passFailSection"_s)) << "the pie stays while the list comes";
    backend->holding = false;
    ASSERT_TRUE(waitFor([&] { return shown(u"studentPagedTable"_s); }));
    const auto calls = backend->callsOf(u"studentranking_py"_s);
    // The opening and the toggle make two calls to the same procedure, which differ only in
    // performance_status.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls.back(),
              (nlohmann::ordered_json{{"performance_status", "Fail"}, {"year_input", "2020"}, {"gpa_status", "CGPA"}}));
    EXPECT_EQ(text(u"tableHeader"_s), u"Failed Student Ranking"_s);
    EXPECT_EQ(app->find(u"tableHeader"_s)->property("color").value<QColor>(), QColor::fromRgba(palette::alertRed));
    // Failed students are ranked by backlogs, so Backlogs and Status take the place of GPA.
    EXPECT_EQ(columnLabels(), (QStringList{"H.T.No.", "Name", "College", "Department", "Backlogs", "Status", "Rank"}));
    EXPECT_EQ(text(u"cell Name"_s), u"FAILED STUDENT 1"_s);
    EXPECT_EQ(text(u"cell backlogsrank"_s), u"1"_s);
    EXPECT_EQ(app->find(u"cell sem_status"_s)->property("color").value<QColor>(), QColor::fromRgba(palette::rosePink));
    EXPECT_EQ(pageState->property("stats").value<JsonValue>().value("pass_count").toInteger(), 23)
        << "the figures stay";
    app->screenshot(u"student_ranking_failed"_s);

    // A tab keeps the status: the whole answer for failed students, and the toggle says so.
    app->click(app->find(u"tab Sem 2"_s));
    // The call is awaited before the table because the old table may still be showing just after
    // the click, and tableShown() alone could then pass too early. Three calls: opening, toggle,
    // tab.
    ASSERT_TRUE(waitFor([&] { return backend->callsOf(u"studentranking_py"_s).size() == 3u; }));
    EXPECT_EQ(backend->callsOf(u"studentranking_py"_s).back(),
              (nlohmann::ordered_json{{"performance_status", "Fail"}, {"year_input", "2020"}, {"gpa_status", "Sem2"}}));
    ASSERT_TRUE(waitFor([&] { return tableShown(); }));
    EXPECT_EQ(text(u"performanceToggleLabel"_s), u"Fail"_s);
    EXPECT_EQ(text(u"tableHeader"_s), u"Failed Student Ranking"_s);
    EXPECT_EQ(app->find(u"headerLine Semester :"_s)->property("line").toString(), u"Semester : Sem2"_s);

    // Back to the passed students.
    tap(u"performanceToggle"_s);
    // Table and label are awaited together, since either one alone may already hold before the new
    // list has come.
    ASSERT_TRUE(
        waitFor([&] { return shown(u"studentPagedTable"_s) && text(u"performanceToggleLabel"_s) == u"Pass"_s; }));
    EXPECT_EQ(text(u"tableHeader"_s), u"Passed Student Ranking"_s);
    // The last call before this tap asked for "Fail", so "Pass" here proves that going back
    // fetches the list again.
    EXPECT_EQ(backend->callsOf(u"studentranking_py"_s).back().value("performance_status", ""), "Pass");
}

TEST_F(StudentRankingScreen, ACollegeAndDepartmentDropTheirColumnsAndStartFromThePassedStudents)
{
    ASSERT_TRUE(app->start(destination::studentRanking(htno2020)));
    ASSERT_TRUE(waitFor([&] { return tableShown(); }));
    // Starts from the failed list, so that "Pass" in the cases below shows the filters putting the
    // status back and not merely leaving it.
    tap(u"performanceToggle"_s);
    ASSERT_TRUE(
        waitFor([&] { return shown(u"studentPagedTable"_s) && text(u"performanceToggleLabel"_s) == u"Fail"_s; }));

    // "All" and "KU" stand for no narrowing. A chosen college drops the College column and a
    // chosen department drops Department, so the first case loses both. Each case has a procedure
    // of its own, which the wait below relies on.
    const struct {
        const char *college, *department, *procedure;
        QStringList labels;
    } cases[] = {
        {"Zenith College", "CSE", "studentranking_pycd", {"H.T.No.", "Name", "GPA", "Rank"}},
        {"Zenith College", "All", "studentranking_pyc", {"H.T.No.", "Name", "Department", "GPA", "Rank"}},
        {"KU", "CSE", "studentranking_pyd", {"H.T.No.", "Name", "College", "GPA", "Rank"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.procedure);
        const QString procedure = QString::fromLatin1(c.procedure);
        // Calls the page's state directly with the map of filters, without going through the
        // filter controls.
        QMetaObject::invokeMethod(
            rankingState(), "applyFilters",
            Q_ARG(QVariantMap, (QVariantMap{{u"year"_s, u"2020"_s},
                                            {u"college"_s, QString::fromUtf8(c.college)},
                                            {u"department"_s, QString::fromUtf8(c.department)}})));
        // A non-empty call list proves that this case sent its request only because no earlier
        // step used the same procedure. A new case that reuses one would need a count instead.
        ASSERT_TRUE(waitFor([&] { return !backend->callsOf(procedure).empty(); }));
        EXPECT_EQ(backend->callsOf(procedure).back().value("performance_status", ""), "Pass");
        // The labels are part of the condition because the previous case's table may still be up;
        // on a timeout the message prints the columns last seen.
        ASSERT_TRUE(waitFor([&] { return tableShown() && columnLabels() == c.labels; }))
            << columnLabels().join(u',').toStdString();
        EXPECT_EQ(app->find(u"studentPagedTable"_s)->property("minimumWidth").toInt(), 700);
        EXPECT_EQ(text(u"performanceToggleLabel"_s), u"Pass"_s);
    }
    EXPECT_EQ(backend->callsOf(u"studentranking_pycd"_s).front(),
              (nlohmann::ordered_json{{"performance_status", "Pass"},
                                      {"year_input", "2020"},
                                      {"college_name_param", "Zenith College"},
                                      {"department_name_param", "CSE"},
                                      {"gpa_status", "CGPA"}}));
    EXPECT_EQ(text(u"headerCollege"_s), u"KU"_s);
}

TEST_F(StudentRankingScreen, TheHallTicketHeadingSortsWithItsArrowAndResetRestoresTheList)
{
    ASSERT_TRUE(app->start(destination::studentRanking(htno2020)));
    ASSERT_TRUE(waitFor([&] { return tableShown(); }));
    QQuickItem *table = app->find(u"studentRankingTable"_s);
    QObject *rows = table->property("rows").value<QObject *>();
    QQuickItem *paged = app->find(u"studentPagedTable"_s);
    // The heading is named by its field, Htno, not by its label H.T.No. The checks that follow do
    // not wait, so the sort has to take effect within the call.
    QMetaObject::invokeMethod(paged, "headingTapped", Q_ARG(QString, u"Htno"_s));
    EXPECT_EQ(paged->property("sortColumn").toInt(), 0);
    EXPECT_TRUE(paged->property("sortAscending").toBool());
    // Ascending order starts with the last of the 23 students, 100 - 23 = 77; the second tap turns
    // the order round and brings 99 to the top.
    EXPECT_EQ(text(u"cell Htno"_s), u"160120733077"_s);
    QMetaObject::invokeMethod(paged, "headingTapped", Q_ARG(QString, u"Htno"_s));
    EXPECT_FALSE(paged->property("sortAscending").toBool());
    EXPECT_EQ(text(u"cell Htno"_s), u"160120733099"_s);

    QQuickItem *search = app->find(u"studentSearchField"_s);
    search->setProperty("text", u"student 1"_s);
    // The search ignores case and matches part of the name: "student 1" finds student 1 and
    // students 10 to 19, 11 in all.
    EXPECT_TRUE(waitFor([&] { return text(u"pageRange"_s) == u"1–10 of 11"_s; })) << text(u"pageRange"_s).toStdString();
    EXPECT_EQ(paged->property("sortColumn").toInt(), 0) << "the arrow stays while searching";
    app->screenshot(u"student_ranking_sorted_search"_s);

    tap(u"resetTableButton"_s);
    EXPECT_TRUE(waitFor([&] { return text(u"pageRange"_s) == u"1–10 of 23"_s; }));
    // -1 means no sorted column. Descending order also has student 1 on top, so this value, not
    // the first row, tells that the sort is gone.
    EXPECT_EQ(paged->property("sortColumn").toInt(), -1);
    EXPECT_EQ(search->property("text").toString(), QString());
    // The filter text on the rows is checked apart from the field's own, since clearing one need
    // not clear the other.
    EXPECT_EQ(rows->property("searchText").toString(), QString());
    EXPECT_EQ(text(u"cell Name"_s), u"PASSED STUDENT 1"_s);
}

TEST_F(StudentRankingScreen, EachAnswerBringsItsOwnDistributions)
{
    ASSERT_TRUE(app->start(destination::studentRanking(htno2020)));
    ASSERT_TRUE(waitFor([&] { return tableShown(); }));
    QQuickItem *card = app->find(u"distributionCard"_s);
    QObject *bars = card->property("bars").value<QObject *>();
    EXPECT_EQ(bars->property("percentages").toList().first().toDouble(), 20.0);
    // Leaves the card on Backlogs, so the first case below can show a new answer going back to
    // GPA.
    tap(u"distributionToggle"_s);
    EXPECT_EQ(text(u"distributionToggleLabel"_s), u"Backlogs"_s);
    EXPECT_EQ(bars->property("labels").toStringList(), (QStringList{"1", "2", "3", "4", "5", "5+"}));
    app->screenshot(u"student_ranking_backlogs"_s);

    // firstGpaBar is not read when card is false, so the 0.0 of the second case is a filler.
    const struct {
        const char *label;
        QByteArray stats, gpa, backlogs;
        bool card, chart;
        double firstGpaBar;
    } cases[] = {
        // Another group's GPA figures are not left over.
        {"no gpa distribution", stats, "null", semesterBacklogs, true, true, 0.0},
        {"no backlog distribution: no card", stats, gpaDistribution, "null", false, false, 0.0},
        {"no fail count: the card says so", QByteArray(stats).replace("\"fail_count\":15,", ""), gpaDistribution,
         semesterBacklogs, true, false, 20.0},
    };
    int tab = 1;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        statsAnswer = c.stats;
        gpaAnswer = c.gpa;
        backlogAnswer = c.backlogs;
        app->click(app->find(u"tab Sem %1"_s.arg(tab++)));
        // tab has already moved on, so it equals the calls expected: after the click on Sem 1 it
        // is 2, the opening plus one tab. Switching the distribution bars must therefore make no
        // call.
        ASSERT_TRUE(waitFor([&] { return backend->callsOf(u"studentranking_py"_s).size() == size_t(tab); }));
        ASSERT_TRUE(waitFor([&] { return tableShown(); }));
        EXPECT_EQ(shown(u"distributionCard"_s), c.card);
        if (!c.card)
            continue;
        EXPECT_EQ(shown(u"distributionChart"_s), c.chart);
        EXPECT_EQ(shown(u"distributionUnavailable"_s), !c.chart);
        // Read again from the card now shown, rather than through bars, which was taken from the
        // first answer's card.
        QObject *newBars = app->find(u"distributionCard"_s)->property("bars").value<QObject *>();
        EXPECT_EQ(text(u"distributionToggleLabel"_s), u"GPA"_s) << "a new answer starts on the GPA bars";
        EXPECT_EQ(newBars->property("percentages").toList().first().toDouble(), c.firstGpaBar);
    }
}

TEST_F(StudentRankingScreen, FailuresKeepWhatIsShownAndTheToggleKeepsItsList)
{
    ASSERT_TRUE(app->start(destination::studentRanking(htno2020)));
    ASSERT_TRUE(waitFor([&] { return tableShown(); }));
    const auto working = backend->answers[u"studentranking_py"_s];
    // The return type must be spelled out: the body only throws, so it would be deduced as void
    // and not fit an answer that yields a JsonValue.
    backend->answers[u"studentranking_py"_s] = []() -> JsonValue {
        throw BackendError(BackendError::Kind::Network, u"refused"_s);
    };

    // The list alone: the passed students stay, under a "Pass" toggle.
    tap(u"performanceToggle"_s);
    ASSERT_TRUE(waitFor([&] { return app->notices().current().value(u"title"_s) == u"Couldn't load the figures"_s; },
                        std::chrono::seconds(15)));
    ASSERT_TRUE(waitFor([&] { return shown(u"studentPagedTable"_s); }));
    EXPECT_EQ(text(u"performanceToggleLabel"_s), u"Pass"_s);
    EXPECT_EQ(text(u"tableHeader"_s), u"Passed Student Ranking"_s);
    EXPECT_EQ(text(u"cell Name"_s), u"PASSED STUDENT 1"_s);
    // The selection has to go back to "Pass" along with the label, or the next request would ask
    // for failed students under a "Pass" toggle.
    EXPECT_EQ(rankingState()->property("selection").toMap().value(u"performance_status"_s).toString(), u"Pass"_s);

    // The whole answer: the last one stays.
    app->notices().clear();
    app->click(app->find(u"tab Sem 4"_s));
    ASSERT_TRUE(waitFor([&] { return app->notices().current().value(u"title"_s) == u"Couldn't load the figures"_s; },
                        std::chrono::seconds(15)));
    ASSERT_TRUE(waitFor([&] { return tableShown(); }));
    // 23 is the count of the opening's list, so the rows from before both failures are still
    // there.
    EXPECT_EQ(text(u"pageRange"_s), u"1–10 of 23"_s);
    EXPECT_TRUE(shown(u"passFailSection"_s));

    // Nothing ever came: the header and "No data available.".
    ASSERT_TRUE(app->start(destination::studentRanking(htno2020)));
    ASSERT_TRUE(waitFor([&] { return shown(u"noStudents"_s); }, std::chrono::seconds(15)));
    EXPECT_EQ(text(u"noStudents"_s), u"No data available."_s);
    EXPECT_TRUE(shown(u"headerCollege"_s));
    EXPECT_FALSE(shown(u"studentSearchField"_s));
    backend->answers[u"studentranking_py"_s] = working;
}

TEST_F(StudentRankingScreen, PieTitlesKeepEachFigureAsTheReplyTypedIt)
{
    // A whole number, a decimal and a text: QML would make the first a decimal ("75.0%").
    statsAnswer = R"({"total_students":40,"pass_count":30,"fail_count":5,"pass_percentage":75,)"
                  R"("fail_percentage":12.5,"det_count":5,"det_percentage":"12.50"})";
    ASSERT_TRUE(app->start(destination::studentRanking(htno2020)));
    ASSERT_TRUE(waitFor([&] { return shown(u"passFailSection"_s); }));
    auto *pie = qobject_cast<charts::PieChartItem *>(app->find(u"resultPie"_s));
    ASSERT_TRUE(pie);
    QStringList titles;
    for (const charts::PieSection &section : pie->shownSections())
        titles << section.title;
    // The distinct values tell the sections apart: 12.5 is the fail figure, "12.50" the det one
    // with its last zero kept, and 75 the pass one. An empty title marks a section without a
    // figure; this reply leaves out the not_attempted and mal ones.
    EXPECT_EQ(titles, (QStringList{u"12.5%"_s, u"12.50%"_s, QString(), u"75%"_s, QString()}));
}

TEST_F(StudentRankingScreen, AListOfMixedStatusesSaysWhatItHolds)
{
    // 15 students in the failed list, 3 of them for malpractice: more than a "Failed" count would say.
    backend->answers[u"studentranking_py"_s] = [this] {
        const bool passed = backend->params.back().value("performance_status", "") == "Pass";
        auto rows = nlohmann::ordered_json::parse(studentRows(passed, passed ? 23 : 15).toStdString());
        if (!passed) {
            // Indexes from zero, so these are students 5, 10 and 15. They must stay below the 15
            // rows built above, and they leave 15 - 3 = 12 as "Failed", the split the text is
            // expected to give.
            for (const int i : {4, 9, 14})
                rows[size_t(i)]["sem_status"] = "Malpractice";
        }
        return JsonValue::parse("{\"students\":" + QByteArray::fromStdString(rows.dump()) + ",\"stats\":" + statsAnswer
                                + "}");
    };
    ASSERT_TRUE(app->start(destination::studentRanking(htno2020)));
    ASSERT_TRUE(waitFor([&] { return tableShown(); }));
    EXPECT_FALSE(shown(u"listMakeup"_s)) << "a list of one status needs no word";
    tap(u"performanceToggle"_s);
    // The label is checked as well because the passed list could satisfy tableShown() just after
    // the tap.
    ASSERT_TRUE(waitFor([&] { return text(u"performanceToggleLabel"_s) == u"Fail"_s && tableShown(); }));
    ASSERT_TRUE(waitFor([&] { return shown(u"listMakeup"_s); }));
    EXPECT_EQ(text(u"listMakeup"_s), u"15 listed: 12 Failed, 3 Malpractice"_s);
    EXPECT_EQ(text(u"pageRange"_s), u"1–10 of 15"_s);
}

TEST_F(StudentRankingScreen, CardsStandAtTheirHeightsWithTheLegendClearOfTheCorners)
{
    ASSERT_TRUE(app->start(destination::studentRanking(htno2020)));
    ASSERT_TRUE(waitFor([&] { return shown(u"passFailSection"_s) && shown(u"distributionCard"_s); }));
    // A window 360 wide: the distribution card is 510 high, the pie's card 430.
    EXPECT_EQ(app->find(u"cardSurface"_s, app->find(u"distributionCard"_s))->height(), 510);
    QQuickItem *pieCard = app->find(u"cardSurface"_s, app->find(u"passFailSection"_s));
    EXPECT_EQ(pieCard->height(), 430);
    // The legend keeps clear of the card's rounded corners (radius 20): no dot is cut.
    QQuickItem *legend = app->find(u"resultLegend"_s);
    // The legend's rectangle is moved into the card's coordinates, so the limits count from the
    // card's edges whatever lies between the two: at least 16 from the left, and a bottom no lower
    // than 430 - 12 = 418.
    const QRectF inCard = legend->mapRectToItem(pieCard, QRectF(0, 0, legend->width(), legend->height()));
    EXPECT_GE(inCard.left(), 16);
    EXPECT_LE(inCard.bottom(), pieCard->height() - 12);
}
