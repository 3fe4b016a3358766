// The analytics screens of the filters room driven through the real window over a scripted backend: the
// college and department rankings (tabs, header lines, chart and table, paging, filters applied through the
// options page and the sheets), the sheets' own rules (reset, dismiss, placeholders, failed lists), the
// semester analytics and the demographics. With TALLYRA_SCREENSHOT_DIR set, each screen and sheet is saved.
#include "app_driver.h"
#include "scripted_backend.h"

#include "config/theme/palette.h"

#include <QColor>
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

using namespace tallyra;
using namespace tallyra::test;
using namespace Qt::Literals::StringLiterals;

namespace {

JsonValue json(const QByteArray &text)
{
    return JsonValue::parse(text);
}

// A percentage as the backend rounds it: two decimals.
double percentage(int part, int whole)
{
    // Worked through for 50 of 60: 50 * 10000.0 / 60 is 8333.33, rounds to 8333 and comes back as
    // 83.33, the figure the first table row is checked against. A `whole` of zero would give no
    // usable number, and the rows below pass 60 or 96.
    return std::round(part * 10000.0 / whole) / 100;
}

// `count` ranked units named "<name> 1" …, the first with `firstPassCount` passes.
JsonValue unitRows(const char *key, const char *name, int count, int firstPassCount = 50)
{
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (int i = 1; i <= count; ++i) {
        // The first row takes its count from the caller and the rest fall by one from 48, so nine
        // rows run 50, 48, 47 down to 41. A first count below 48 leaves row 1 behind row 2, yet it
        // still has to come first: the tests expect the order sent, not one sorted by passes.
        const int pass = i == 1 ? firstPassCount : 50 - i;
        // Each inner pair starts with a string, so nlohmann reads the braces as one object with
        // four members and not as an array of arrays.
        rows.push_back({{key, std::string(name) + " " + std::to_string(i)},
                        {"total_students", 60},
                        {"pass_count", pass},
                        {"pass_percentage", percentage(pass, 60)}});
    }
    return JsonValue::fromNlohmann(rows);
}

// Builds `count` semesters of 96 students each. The default first row has 80 passes and 16 fails,
// so it carries the text "83.33" and the number 16.67; the later rows start at 88 passes and fall
// by one. The constant 96 is also what the "Total :" header line is checked against.
JsonValue semesterRows(int count, int firstPassCount = 80)
{
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (int i = 1; i <= count; ++i) {
        const int pass = i == 1 ? firstPassCount : 90 - i;
        // The pass percentage comes as text, as some procedures send it.
        rows.push_back({{"label", "Sem " + std::to_string(i)},
                        {"total_students", 96},
                        {"pass_count", pass},
                        {"pass_percentage", QByteArray::number(pass * 100.0 / 96, 'f', 2).toStdString()},
                        {"fail_count", 96 - pass},
                        {"fail_percentage", percentage(96 - pass, 96)}});
    }
    return JsonValue::fromNlohmann(rows);
}

// Screens started with this number are expected to ask for year_input "2020" and to head their
// figures "Batch : 2020 - 2024".
const QString htno2020 = u"160120733001"_s;

// Scripts a complete set of answers for each test and drives the window over them. A test changes
// an entry of `answers` before app->start() when the first load should see it, or after the
// figures are shown when only a later fetch should.
class RankingScreens : public ::testing::Test {
protected:
    void SetUp() override
    {
        backend = std::make_shared<ScriptedBackend>();
        // The enrolment years run newest first and include 2019, while the lookups below know just
        // 2020 and 2021. That difference lets the tests tell which source filled the year
        // dropdown.
        backend->answers[u"fetch_enrollment_years"_s] = [] { return json(R"(["2021","2020","2019"])"); };
        backend->answers[u"fetch_yd"_s] = [] { return json(R"({"2020":["MECH","CSE"],"2021":["ECE"]})"); };
        backend->answers[u"fetch_yc"_s] = [] { return json(R"({"2020":["Zenith College","Apex Institute"]})"); };
        // The gaps are deliberate: 2021 has no colleges at all, which brings up the college
        // placeholder, and "Apex Institute" has no departments. The path through all three
        // dropdowns is 2020, "Zenith College", then MECH or CSE.
        backend->answers[u"fetch_ycd"_s] = [] {
            return json(R"({"2020":{"Zenith College":{"MECH":1,"CSE":2},"Apex Institute":{}},"2021":{}})");
        };
        backend->answers[u"collegeranking_y"_s] = [] { return unitRows("college", "College", 9); };
        backend->answers[u"collegeranking_yd"_s] = [] { return unitRows("college", "College", 4); };
        backend->answers[u"departmentranking_y"_s] = [] { return unitRows("department", "Dept", 7); };
        backend->answers[u"departmentranking_yc"_s] = [] { return unitRows("department", "Dept", 3); };
        backend->answers[u"semesterranking_y"_s] = [] { return semesterRows(8); };
        backend->answers[u"semesterranking_ycd"_s] = [] { return semesterRows(2); };
        // The driver is made after the default answers are in place but starts no screen yet, so a
        // test can still replace or erase an answer before its first fetch.
        app = std::make_unique<AppDriver>(backend);
    }
    // The application is taken down here, while the fixture and its backend are still whole.
    void TearDown() override { app.reset(); }

    // Looks by object name below the page on show and gives null when there is no such object, so
    // a misspelt name fails where the result is first used.
    QObject *state(const QString &name) const { return app->currentPage()->findChild<QObject *>(name); }

    bool called(const QString &procedure) const { return !backend->callsOf(procedure).empty(); }

    // A header line as read ("Batch : 2020 - 2024"); empty when the line is not there.
    QString headerLine(const QString &label) const
    {
        // A line that exists but is hidden reads the same as one that is missing, so comparing
        // with an empty string checks what the reader sees and not whether the item was created.
        QQuickItem *line = app->find(u"headerLine "_s + label);
        return line && AppDriver::shown(line) ? line->property("line").toString() : QString();
    }
    QString text(const QString &name) const
    {
        // Reads the text whether or not the item is shown. A missing item gives "<no name>", so a
        // failed comparison says which item was absent. Cells share one name per column, and the
        // tests count on getting the top row's.
        QQuickItem *item = app->find(name);
        return item ? item->property("text").toString() : u"<no %1>"_s.arg(name);
    }

    // The options page with these chips tapped, closed with "Set Filters".
    void setFilters(const QStringList &chips)
    {
        // Filtering takes two steps: this closes the options page with the chosen chips, and the
        // sheet that follows is then worked through sheetItem(). An empty list of chips leads to a
        // sheet that needs a year alone.
        app->click(app->find(u"filterButton"_s));
        QObject *menu = app->popup(u"filterMenu"_s);
        // `opened` turns true once the popup's entry transition is over, so the chips are no
        // longer moving when they are tapped. A failed ASSERT leaves this helper but not the
        // calling test, which runs on to its own next check.
        ASSERT_TRUE(menu && waitFor([&] { return menu->property("opened").toBool(); }));
        QQuickItem *setButton = nullptr;
        ASSERT_TRUE(waitFor([&] {
            setButton = app->findInOverlay(u"setFiltersButton"_s);
            return AppDriver::shown(setButton);
        }));
        for (const QString &chip : chips)
            app->click(app->findInOverlay(u"chip "_s + chip));
        app->screenshot(u"filter_menu"_s);
        app->click(setButton);
    }
    // The sheet's dropdown of a level once it shows.
    QQuickItem *sheetItem(const QString &name)
    {
        // Taps land where they aim only once the sheet has slid in.
        QObject *sheet = app->popup(u"filterSheet"_s);
        // EXPECT and not ASSERT, because the ASSERT macros return without a value and this
        // function has to return one.
        EXPECT_TRUE(sheet && waitFor([&] { return sheet->property("opened").toBool(); })) << "the sheet never opened";
        QQuickItem *item = nullptr;
        // The result of the wait is not checked, so on a timeout the caller gets the last lookup:
        // null, or an item that is still hidden. To check that something is absent, use
        // findInOverlay() directly, as this would wait out the whole timeout first.
        waitFor([&] {
            item = app->findInOverlay(name);
            return AppDriver::shown(item);
        });
        return item;
    }
    // The object behind the sheet's dropdowns, read for the lists it offers; null when there is no
    // sheet.
    QObject *sheetState() const
    {
        QObject *sheet = app->popup(u"filterSheet"_s);
        return sheet ? sheet->property("sheetState").value<QObject *>() : nullptr;
    }
    bool sheetOpen() const
    {
        // The year section stands for the whole sheet, since it is shown whatever chips were
        // chosen.
        QQuickItem *buttons = app->findInOverlay(u"yearSection"_s);
        return buttons && AppDriver::shown(buttons);
    }

    // Declared before `app`, so it is destroyed after it if TearDown has not already reset the
    // driver.
    std::shared_ptr<ScriptedBackend> backend;
    std::unique_ptr<AppDriver> app;
};

} // namespace

TEST_F(RankingScreens, CollegeRankingOpensOnTheHallTicketYearOverallWithTheNoteShown)
{
    ASSERT_TRUE(app->start(destination::collegeRanking(htno2020)));
    ASSERT_TRUE(waitFor([&] { return called(u"collegeranking_y"_s); }));
    // Members of an ordered_json are compared in sequence, so these checks pin the order of the
    // arguments as well as their names and values.
    EXPECT_EQ(backend->callsOf(u"collegeranking_y"_s).front(),
              (nlohmann::ordered_json{{"year_input", "2020"}, {"gpa_status", "CGPA"}}));
    EXPECT_TRUE(called(u"fetch_enrollment_years"_s));

    ASSERT_TRUE(waitFor([&] { return app->notices().current().value(u"title"_s) == u"Note!"_s; }));
    // The notice is copied and checked before the wait for the figures, because it is set to last
    // 3000 ms and another could be current by then.
    const QVariantMap note = app->notices().current();
    EXPECT_EQ(note.value(u"message"_s), u"Use filters to view relevant data."_s);
    EXPECT_EQ(note.value(u"durationMs"_s).toInt(), 3000);
    EXPECT_EQ(note.value(u"kind"_s).toInt(), int(NoticeQueue::Information));

    ASSERT_TRUE(waitFor([&] { return AppDriver::shown(app->find(u"rankingFigures"_s)); }));
    EXPECT_EQ(text(u"pageTitle"_s), u"College Ranking"_s);
    EXPECT_EQ(text(u"headerCollege"_s), u"KU"_s);
    EXPECT_EQ(headerLine(u"Batch :"_s), u"Batch : 2020 - 2024"_s);
    EXPECT_EQ(headerLine(u"Department :"_s), u"Department : All"_s);
    EXPECT_EQ(headerLine(u"Semester :"_s), QString());
    EXPECT_EQ(text(u"tableHeader"_s), u"College Ranking"_s);
    // Nine rows fit on one page, as a page holds ten.
    EXPECT_EQ(text(u"pageRange"_s), u"1–9 of 9"_s);
    EXPECT_EQ(text(u"cell college"_s), u"College 1"_s);
    // 50 passes of 60 students, rounded to two decimals.
    EXPECT_EQ(text(u"cell pass_percentage"_s), u"83.33"_s);
    app->screenshot(u"college_ranking"_s);
}

TEST_F(RankingScreens, ASemesterTabAsksForItsGpaStatusAndAddsTheSemesterLine)
{
    ASSERT_TRUE(app->start(destination::collegeRanking(htno2020)));
    ASSERT_TRUE(waitFor([&] { return AppDriver::shown(app->find(u"rankingFigures"_s)); }));
    QQuickItem *tab = app->find(u"tab Sem 3"_s);
    app->click(tab);
    // back() is safe to call at once: the figures are already shown, so at least the "CGPA" call
    // has been recorded. The tab reads "Sem 3" but the argument is "Sem3", without the space.
    ASSERT_TRUE(
        waitFor([&] { return backend->callsOf(u"collegeranking_y"_s).back().value("gpa_status", "") == "Sem3"; }));
    // The call is recorded before its answer is on screen, so the header needs a wait of its own.
    EXPECT_TRUE(waitFor([&] { return headerLine(u"Semester :"_s) == u"Semester : Sem3"_s; }))
        << headerLine(u"Semester :"_s).toStdString();
    // "Overall" is tab 0, so the index equals the semester number. The state and the swiped pages
    // each hold an index, and both have to follow a tap.
    EXPECT_EQ(state(u"collegeRankingState"_s)->property("tabIndex").toInt(), 3);
    EXPECT_EQ(app->find(u"tabPages"_s)->property("currentIndex").toInt(), 3);
    app->screenshot(u"college_ranking_sem3"_s);

    // Back to "Overall": no semester line.
    app->click(app->find(u"tab Overall"_s));
    ASSERT_TRUE(
        waitFor([&] { return backend->callsOf(u"collegeranking_y"_s).back().value("gpa_status", "") == "CGPA"; }));
    EXPECT_TRUE(waitFor([&] { return headerLine(u"Semester :"_s).isEmpty(); }));
}

TEST_F(RankingScreens, AppliedDepartmentNarrowsTheCollegeRankingAndKeepsTheTab)
{
    ASSERT_TRUE(app->start(destination::collegeRanking(htno2020)));
    ASSERT_TRUE(waitFor([&] { return AppDriver::shown(app->find(u"rankingFigures"_s)); }));
    // Leaves the default tab first. With "Overall" still chosen, a filter that reset the tab would
    // ask for "CGPA" again and the loss would not be noticed.
    app->click(app->find(u"tab Sem 2"_s));
    ASSERT_TRUE(
        waitFor([&] { return backend->callsOf(u"collegeranking_y"_s).back().value("gpa_status", "") == "Sem2"; }));

    setFilters({u"Department"_s});
    // On this screen the college chip is not offered: grey, red-labelled, and a tap changes nothing.
    QQuickItem *collegeChip = app->findInOverlay(u"chip College"_s);
    // The options page is already closed, but its chips can still be looked up in the overlay and
    // their properties read.
    ASSERT_TRUE(collegeChip);
    EXPECT_EQ(collegeChip->property("color").value<QColor>(), QColor::fromRgba(palette::mutedGrey));
    EXPECT_EQ(collegeChip->property("labelColor").value<QColor>(), QColor::fromRgba(palette::alertRed));
    EXPECT_FALSE(collegeChip->property("selected").toBool());

    // Choosing the department chip needs the lookup of departments by year, so the sheet can be
    // filled once this call has been answered.
    ASSERT_TRUE(waitFor([&] { return called(u"fetch_yd"_s); }));
    app->choose(sheetItem(u"yearDropdown"_s), u"2020"_s);
    // MECH comes before CSE as in the answer, so the list is kept in the backend's order and not
    // sorted.
    EXPECT_EQ(sheetState()->property("departments").toStringList(), (QStringList{u"MECH"_s, u"CSE"_s}));
    app->choose(sheetItem(u"departmentDropdown"_s), u"CSE"_s);
    app->screenshot(u"filter_sheet_year_department"_s);
    app->click(sheetItem(u"applyButton"_s));

    ASSERT_TRUE(waitFor([&] { return called(u"collegeranking_yd"_s); }));
    // A narrowed ranking goes to a different procedure, with the department added between the year
    // and the tab's status. "Sem2" shows that the tab chosen before filtering was carried along.
    EXPECT_EQ(backend->callsOf(u"collegeranking_yd"_s).back(),
              (nlohmann::ordered_json{{"year_input", "2020"}, {"dept_name", "CSE"}, {"gpa_status", "Sem2"}}));
    EXPECT_TRUE(waitFor([&] { return headerLine(u"Department :"_s) == u"Department : CSE"_s; }));
    // The ranking still compares all colleges, so the department filter changes the department
    // line and leaves the college title alone.
    EXPECT_EQ(text(u"headerCollege"_s), u"KU"_s);
    EXPECT_TRUE(waitFor([&] { return !sheetOpen(); }));
}

TEST_F(RankingScreens, AppliedCollegeNarrowsTheDepartmentRankingAndTitlesIt)
{
    ASSERT_TRUE(app->start(destination::departmentRanking(htno2020)));
    ASSERT_TRUE(waitFor([&] { return AppDriver::shown(app->find(u"rankingFigures"_s)); }));
    EXPECT_EQ(backend->callsOf(u"departmentranking_y"_s).front(),
              (nlohmann::ordered_json{{"year_input", "2020"}, {"gpa_status", "CGPA"}}));
    EXPECT_EQ(text(u"pageTitle"_s), u"Department Ranking"_s);
    EXPECT_EQ(text(u"tableHeader"_s), u"Department Ranking"_s);
    app->screenshot(u"department_ranking"_s);

    // The mirror of the college ranking: here the college is what narrows the list, so its lookup
    // is fetch_yc and its procedure departmentranking_yc.
    setFilters({u"College"_s});
    ASSERT_TRUE(waitFor([&] { return called(u"fetch_yc"_s); }));
    app->choose(sheetItem(u"yearDropdown"_s), u"2020"_s);
    app->choose(sheetItem(u"collegeDropdown"_s), u"Apex Institute"_s);
    app->screenshot(u"filter_sheet_year_college"_s);
    app->click(sheetItem(u"applyButton"_s));

    ASSERT_TRUE(waitFor([&] { return called(u"departmentranking_yc"_s); }));
    // The college goes out as "college_name_param" here, while the semester and demographics
    // procedures take "college_name_input". The names belong to each procedure and cannot be
    // unified on this side alone.
    EXPECT_EQ(backend->callsOf(u"departmentranking_yc"_s).back(),
              (nlohmann::ordered_json{
                  {"year_input", "2020"}, {"college_name_param", "Apex Institute"}, {"gpa_status", "CGPA"}}));
    EXPECT_TRUE(waitFor([&] { return text(u"headerCollege"_s) == u"Apex Institute"_s; }));
    EXPECT_EQ(headerLine(u"Department :"_s), u"Department : All"_s);
}

TEST_F(RankingScreens, AFirstRowWithoutPassesShowsTheHeaderOnlyAndLongRankingsArePaged)
{
    // Whether the figures are shown hangs on the first row alone: in the five-row case rows 2 to 5
    // have 48 to 45 passes, and the chart and table still stay hidden. An empty `ranges` skips the
    // paging loop.
    const struct {
        int rows, firstPassCount;
        bool figures;
        QStringList ranges;
    } cases[] = {
        {5, 0, false, {}},
        {23, 40, true, {u"1–10 of 23"_s, u"11–20 of 23"_s, u"21–23 of 23"_s}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rows);
        // The counts are copied into plain integers for the lambda to hold by value, since the
        // answer is kept in the backend after this turn of the loop.
        const int rows = c.rows, firstPassCount = c.firstPassCount;
        backend->answers[u"collegeranking_y"_s] = [=] { return unitRows("college", "College", rows, firstPassCount); };
        ASSERT_TRUE(app->start(destination::collegeRanking(htno2020)));
        // Waits for the header, which both cases show; waiting for the figures would time out in
        // the case that hides them.
        ASSERT_TRUE(waitFor([&] { return AppDriver::shown(app->find(u"headerCollege"_s)); }));
        EXPECT_EQ(AppDriver::shown(app->find(u"rankingFigures"_s)), c.figures);
        EXPECT_EQ(headerLine(u"Department :"_s), u"Department : All"_s);
        for (int page = 0; page < c.ranges.size(); ++page) {
            EXPECT_TRUE(waitFor([&] { return text(u"pageRange"_s) == c.ranges[page]; }))
                << text(u"pageRange"_s).toStdString();
            // 23 rows make pages of 10, 10 and 3, whose first rows are College 1, 11 and 21. Row 1
            // has 40 passes against 48 in row 2 and still leads the first page.
            EXPECT_EQ(app->find(u"tableRows"_s)->property("count").toInt(), page < 2 ? 10 : 3);
            EXPECT_EQ(text(u"cell college"_s), u"College %1"_s.arg(page * 10 + 1));
            // The arrow's action (a tap at the foot of the long page is the pointer's business).
            if (page + 1 < c.ranges.size())
                QMetaObject::invokeMethod(app->find(u"nextPage"_s), "clicked");
        }
    }
}

TEST_F(RankingScreens, AFailedFetchKeepsTheRankingShownAndSaysSo)
{
    ASSERT_TRUE(app->start(destination::collegeRanking(htno2020)));
    ASSERT_TRUE(waitFor([&] { return AppDriver::shown(app->find(u"rankingFigures"_s)); }));
    // The answer is swapped after the first load so that there is a ranking to keep. The return
    // type is written out because a lambda that only throws would be deduced as void.
    backend->answers[u"collegeranking_y"_s] = []() -> JsonValue {
        throw BackendError(BackendError::Kind::Network, u"refused"_s);
    };
    app->click(app->find(u"tab Sem 1"_s));
    ASSERT_TRUE(waitFor([&] { return app->notices().current().value(u"title"_s) == u"Couldn't load the figures"_s; },
                        std::chrono::seconds(15)));
    EXPECT_EQ(app->notices().current().value(u"kind"_s).toInt(), int(NoticeQueue::Error));
    EXPECT_TRUE(AppDriver::shown(app->find(u"rankingFigures"_s)));
    EXPECT_EQ(text(u"cell college"_s), u"College 1"_s);
}

TEST_F(RankingScreens, ResetThenDismissChangesNothingAndEveryOpeningStartsEmpty)
{
    ASSERT_TRUE(app->start(destination::collegeRanking(htno2020)));
    ASSERT_TRUE(waitFor([&] { return AppDriver::shown(app->find(u"rankingFigures"_s)); }));
    // The count taken here is the baseline: if opening, resetting or dismissing the sheet fetched
    // a ranking, the number of calls would rise.
    const qsizetype callsBefore = backend->callsOf(u"collegeranking_y"_s).size();

    setFilters({});
    app->choose(sheetItem(u"yearDropdown"_s), u"2019"_s);
    // With no chips set a year completes the choice, so the buttons appear as soon as 2019 is
    // picked.
    QQuickItem *buttons = sheetItem(u"sheetButtons"_s);
    ASSERT_TRUE(AppDriver::shown(buttons));
    app->screenshot(u"filter_sheet_year"_s);
    app->click(sheetItem(u"resetButton"_s));
    // Checked without a wait: a reset has to hide the buttons in the same step that clears the
    // year.
    EXPECT_FALSE(AppDriver::shown(buttons));
    EXPECT_EQ(sheetItem(u"yearDropdown"_s)->property("selection").toString(), QString());

    // A tap above the sheet dismisses it.
    QTest::mouseClick(app->window.get(), Qt::LeftButton, {}, QPoint(180, 100));
    // The sheet slides away, so its closing has to be waited for before the calls are counted.
    ASSERT_TRUE(waitFor([&] { return !sheetOpen(); }));
    EXPECT_EQ(backend->callsOf(u"collegeranking_y"_s).size(), size_t(callsBefore));
    EXPECT_EQ(headerLine(u"Batch :"_s), u"Batch : 2020 - 2024"_s);

    // Chosen, dismissed, opened again: nothing chosen from before.
    setFilters({});
    app->choose(sheetItem(u"yearDropdown"_s), u"2021"_s);
    // The point has to lie above the sheet's top edge. A taller sheet would take this tap itself
    // and stay open.
    QTest::mouseClick(app->window.get(), Qt::LeftButton, {}, QPoint(180, 100));
    ASSERT_TRUE(waitFor([&] { return !sheetOpen(); }));
    setFilters({});
    ASSERT_TRUE(waitFor([&] { return sheetOpen(); }));
    EXPECT_EQ(sheetItem(u"yearDropdown"_s)->property("selection").toString(), QString());
    // Looked up directly and not through sheetItem(), which would wait for the hidden buttons to
    // show.
    EXPECT_FALSE(AppDriver::shown(app->findInOverlay(u"sheetButtons"_s)));
    EXPECT_EQ(backend->callsOf(u"collegeranking_y"_s).size(), size_t(callsBefore));
}

TEST_F(RankingScreens, AFailedListLeavesTheSheetOpenableWithWhatItHadAndSaysSo)
{
    // With its scripted answer gone, the college lookup counts as a failed call, while the
    // enrolment years and the ranking still load.
    backend->answers.erase(u"fetch_yc"_s);
    ASSERT_TRUE(app->start(destination::departmentRanking(htno2020)));
    ASSERT_TRUE(waitFor([&] { return AppDriver::shown(app->find(u"rankingFigures"_s)); }));
    setFilters({u"College"_s});
    ASSERT_TRUE(waitFor([&] { return sheetOpen(); }));
    ASSERT_TRUE(waitFor([&] { return app->notices().current().value(u"title"_s) == u"Filters unavailable"_s; },
                        std::chrono::seconds(15)));
    // The enrolment years stay; no college list came, so its section stays hidden.
    EXPECT_EQ(sheetState()->property("years").toStringList(), (QStringList{u"2021"_s, u"2020"_s, u"2019"_s}));
    // Choosing a year would normally bring up the colleges. Without a list no college can be
    // chosen, so the choice stays incomplete and the apply and reset buttons must stay hidden.
    app->choose(sheetItem(u"yearDropdown"_s), u"2020"_s);
    EXPECT_FALSE(AppDriver::shown(app->findInOverlay(u"collegeSection"_s)));
    EXPECT_FALSE(AppDriver::shown(app->findInOverlay(u"sheetButtons"_s)));
}

TEST_F(RankingScreens, SemesterAnalyticsComparesTheSemestersAndNarrowsByCollegeAndDepartment)
{
    ASSERT_TRUE(app->start(destination::semesterAnalytics(htno2020)));
    ASSERT_TRUE(waitFor([&] { return AppDriver::shown(app->find(u"semesterFigures"_s)); }));
    EXPECT_EQ(backend->callsOf(u"semesterranking_y"_s).front(), (nlohmann::ordered_json{{"year_input", "2020"}}));
    EXPECT_EQ(text(u"pageTitle"_s), u"Semester Analytics"_s);
    EXPECT_EQ(text(u"headerCollege"_s), u"KU"_s);
    EXPECT_EQ(headerLine(u"Batch :"_s), u"Batch : 2020 - 2024"_s);
    // The total is the rows' total_students, 96 in each semester, and not a sum over the eight
    // semesters.
    EXPECT_EQ(headerLine(u"Total :"_s), u"Total : 96"_s);
    EXPECT_EQ(headerLine(u"Department :"_s), u"Department : All"_s);
    QObject *pageState = state(u"semesterAnalyticsState"_s);
    EXPECT_EQ(pageState->property("labels").toStringList(),
              (QStringList{"Sem 1", "Sem 2", "Sem 3", "Sem 4", "Sem 5", "Sem 6", "Sem 7", "Sem 8"}));
    EXPECT_EQ(pageState->property("totals").toList().size(), 8);
    EXPECT_EQ(text(u"pageRange"_s), u"1–8 of 8"_s);
    EXPECT_EQ(text(u"tableHeader"_s), u"Semester Performance"_s);
    app->screenshot(u"semester_analytics"_s);

    // College and department: the year's entry without colleges first shows the placeholder bar.
    setFilters({u"College"_s, u"Department"_s});
    ASSERT_TRUE(waitFor([&] { return called(u"fetch_ycd"_s); }));
    // 2021 maps to an empty object in fetch_ycd, so there is no college to offer. Picking 2020
    // afterwards in the same sheet has to replace the placeholder with the dropdown.
    app->choose(sheetItem(u"yearDropdown"_s), u"2021"_s);
    EXPECT_TRUE(AppDriver::shown(sheetItem(u"collegePlaceholder"_s)));
    EXPECT_FALSE(AppDriver::shown(app->findInOverlay(u"sheetButtons"_s)));
    app->choose(sheetItem(u"yearDropdown"_s), u"2020"_s);
    app->choose(sheetItem(u"collegeDropdown"_s), u"Zenith College"_s);
    app->choose(sheetItem(u"departmentDropdown"_s), u"MECH"_s);
    app->screenshot(u"filter_sheet_year_college_department"_s);
    app->click(sheetItem(u"applyButton"_s));
    ASSERT_TRUE(waitFor([&] { return called(u"semesterranking_ycd"_s); }));
    // The department is "department_name" in this procedure but "dept_name" in the college
    // ranking's.
    EXPECT_EQ(backend->callsOf(u"semesterranking_ycd"_s).back(),
              (nlohmann::ordered_json{
                  {"year_input", "2020"}, {"college_name_input", "Zenith College"}, {"department_name", "MECH"}}));
    EXPECT_TRUE(waitFor([&] { return text(u"headerCollege"_s) == u"Zenith College"_s; }));
    EXPECT_EQ(headerLine(u"Department :"_s), u"Department : MECH"_s);

    // A first row without passes: the header lines only.
    backend->answers[u"semesterranking_y"_s] = [] { return semesterRows(3, 0); };
    ASSERT_TRUE(app->start(destination::semesterAnalytics(htno2020)));
    // Waits for the view around the figures, which appears either way. Rows 2 and 3 have 88 and 87
    // passes, so it is the first row's zero that hides the figures.
    ASSERT_TRUE(waitFor([&] { return AppDriver::shown(app->find(u"semesterView"_s)); }));
    EXPECT_FALSE(AppDriver::shown(app->find(u"semesterFigures"_s)));
}

TEST_F(RankingScreens, DemographicsShowThePlaceholderRingThenTheAnswerReplayingOnlyANewShare)
{
    // The two shares add up to 102.5 on purpose. The legend must show 37.50 for the female share,
    // which is 100 less 62.5, and not the 40 sent.
    backend->answers[u"studentbody_y"_s] = [] {
        return json(R"({"male_count":250,"female_count":150,"total_students":400,"male_percentage":62.5,)"
                    R"("female_percentage":40})");
    };
    backend->answers[u"studentbody_yc"_s] = [] {
        return json(R"({"male_count":25,"female_count":15,"total_students":40,"male_percentage":62.5,)"
                    R"("female_percentage":37.5})");
    };
    // Held from before the start, so the placeholder legend can be read without racing the answer.
    backend->holding = true;
    ASSERT_TRUE(app->start(destination::studentBody(htno2020)));
    EXPECT_EQ(text(u"pageTitle"_s), u"Demographics"_s);
    EXPECT_EQ(text(u"legend total"_s), u" 100"_s);
    EXPECT_EQ(text(u"legend male"_s), u" 69 (69.00 %)"_s);
    EXPECT_EQ(text(u"legend female"_s), u" 31 (31.00 %)"_s);
    QObject *animation = app->find(u"genderChart"_s)->findChild<QObject *>(u"genderSweepAnimation"_s);
    ASSERT_TRUE(animation);
    // The sweep ends at the male percentage times a fixed factor: 69 gives about 4.335, and the
    // later 62.5 about 3.927.
    EXPECT_DOUBLE_EQ(animation->property("to").toDouble(), 69 * 0.06283185307179587);

    backend->holding = false;
    ASSERT_TRUE(waitFor([&] { return text(u"legend male"_s) == u" 250 (62.50 %)"_s; }));
    EXPECT_EQ(backend->callsOf(u"studentbody_y"_s).front(), (nlohmann::ordered_json{{"year_input", "2020"}}));
    EXPECT_EQ(text(u"legend female"_s), u" 150 (37.50 %)"_s) << "the female share is what the male one leaves";
    EXPECT_EQ(text(u"legend total"_s), u" 400"_s);
    // The ring stands in the middle of its card.
    QQuickItem *ring = app->find(u"genderRing"_s);
    QQuickItem *chart = app->find(u"genderChart"_s);
    // Both centres are taken in scene coordinates, since ring and chart each have their own, and
    // may differ by one unit.
    EXPECT_NEAR(ring->mapToScene(QPointF(ring->width() / 2, 0)).x(),
                chart->mapToScene(QPointF(chart->width() / 2, 0)).x(), 1);
    // Has to be checked soon after the new legend appears, while the sweep is still under way.
    EXPECT_TRUE(animation->property("running").toBool()) << "a new share sweeps again";
    EXPECT_DOUBLE_EQ(animation->property("to").toDouble(), 62.5 * 0.06283185307179587);
    app->screenshot(u"student_body"_s);

    // The first sweep must be over before the next answer comes, or the last check of this test
    // could not tell it from a new one.
    ASSERT_TRUE(waitFor([&] { return !animation->property("running").toBool(); }));
    // Hands the filters straight to the page's state, without the sheet. "All" means the
    // department does not narrow, so the call goes to studentbody_yc with year and college alone.
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QMetaObject::invokeMethod(
        state(u"studentBodyState"_s), "applyFilters",
        Q_ARG(QVariantMap,
              (QVariantMap{{u"year"_s, u"2020"_s}, {u"college"_s, u"Apex Institute"_s}, {u"department"_s, u"All"_s}})));
    // The counts fall from 250 to 25 but the share stays 62.50, which separates new figures from a
    // new sweep.
    ASSERT_TRUE(waitFor([&] { return text(u"legend male"_s) == u" 25 (62.50 %)"_s; }));
    EXPECT_EQ(backend->callsOf(u"studentbody_yc"_s).back(),
              (nlohmann::ordered_json{{"year_input", "2020"}, {"college_name_input", "Apex Institute"}}));
    EXPECT_EQ(text(u"headerCollege"_s), u"Apex Institute"_s);
    EXPECT_FALSE(animation->property("running").toBool()) << "the same share does not sweep again";
}

TEST_F(RankingScreens, AFailedApplyKeepsTheHeaderOfTheFiguresShownAndOffersARetryUntilOneWorks)
{
    ASSERT_TRUE(app->start(destination::semesterAnalytics(htno2020)));
    ASSERT_TRUE(waitFor([&] { return AppDriver::shown(app->find(u"semesterFigures"_s)); }));
    bool backendDown = true;
    // Holds `backendDown` by reference, so flipping the flag further down turns the same answer
    // from failing to working. The fixture scripts no default for this procedure.
    backend->answers[u"semesterranking_yc"_s] = [&]() -> JsonValue {
        if (backendDown)
            throw BackendError(BackendError::Kind::Network, u"refused"_s);
        return semesterRows(3);
    };
    QMetaObject::invokeMethod(
        state(u"semesterAnalyticsState"_s), "applyFilters",
        Q_ARG(QVariantMap,
              (QVariantMap{{u"year"_s, u"2020"_s}, {u"college"_s, u"Apex Institute"_s}, {u"department"_s, u"All"_s}})));
    ASSERT_TRUE(waitFor([&] { return AppDriver::shown(app->find(u"staleLine"_s)); }, std::chrono::seconds(15)));
    // The figures are the university's, and so is the header above them.
    EXPECT_EQ(text(u"headerCollege"_s), u"KU"_s);
    EXPECT_EQ(headerLine(u"Total :"_s), u"Total : 96"_s);
    EXPECT_EQ(text(u"staleLine"_s), u"Not updated — tap to retry"_s);
    // The error notice shows its whole text, the title clear of the message.
    ASSERT_TRUE(waitFor([&] { return app->notices().current().value(u"title"_s) == u"Couldn't load the figures"_s; }));
    QQuickItem *message = nullptr, *title = nullptr;
    // Searched from the window's root, as the notice is not looked for on the page. Both items are
    // fetched anew on each turn until the message on screen is the current notice's, so the layout
    // is not measured on an earlier text.
    ASSERT_TRUE(waitFor([&] {
        message = app->window->rootObject()->findChild<QQuickItem *>(u"noticeMessage"_s);
        title = app->window->rootObject()->findChild<QQuickItem *>(u"noticeTitle"_s);
        return AppDriver::shown(message) && message->property("text") == app->notices().current().value(u"message"_s);
    }));
    EXPECT_FALSE(message->property("truncated").toBool()) << message->property("text").toString().toStdString();
    // Compares the bottom of the title's text with the top of the message's. The message is
    // measured from the foot of its item: its height less its contentHeight is where its text
    // begins.
    EXPECT_LE(title->mapToScene({0, title->property("contentHeight").toReal()}).y(),
              message->mapToScene({0, message->height() - message->property("contentHeight").toReal()}).y());
    app->screenshot(u"semester_analytics_stale"_s);

    // The notice goes; the line stays, and a retry while the backend is still down keeps it.
    app->notices().clear();
    app->click(app->find(u"staleLine"_s));
    // Exactly two calls: one from applyFilters and one from the tap. A screen that retried by
    // itself would raise the count.
    ASSERT_TRUE(waitFor([&] { return backend->callsOf(u"semesterranking_yc"_s).size() == 2; }));
    // The call is counted before its failure has been handled, so the stale line is checked only
    // after loading has ended; before that it might just not have been updated yet.
    ASSERT_TRUE(waitFor([&] { return !state(u"semesterAnalyticsState"_s)->property("loading").toBool(); }));
    EXPECT_TRUE(AppDriver::shown(app->find(u"staleLine"_s)));
    EXPECT_EQ(text(u"headerCollege"_s), u"KU"_s);

    backendDown = false;
    app->click(app->find(u"staleLine"_s));
    ASSERT_TRUE(waitFor([&] { return text(u"headerCollege"_s) == u"Apex Institute"_s; }));
    EXPECT_EQ(headerLine(u"Total :"_s), u"Total : 96"_s);
    // The total is 96 before and after, so the label count is what proves the new figures: three
    // semesters instead of eight.
    EXPECT_EQ(state(u"semesterAnalyticsState"_s)->property("labels").toStringList().size(), 3);
    EXPECT_FALSE(AppDriver::shown(app->find(u"staleLine"_s)));
}

TEST_F(RankingScreens, ASemesterWithNothingPublishedSaysSoInsteadOfLoadingForever)
{
    backend->answers[u"collegeranking_y"_s] = [this] {
        // `answering` holds the arguments of the call being answered, so one script can serve
        // every tab and leave just "Sem8" empty.
        const bool published = backend->answering.value("gpa_status", "") != "Sem8";
        return published ? unitRows("college", "College", 9) : json("[]");
    };
    ASSERT_TRUE(app->start(destination::collegeRanking(htno2020)));
    ASSERT_TRUE(waitFor([&] { return AppDriver::shown(app->find(u"rankingFigures"_s)); }));
    // The last tab, as a swipe or a tap on it would choose it.
    state(u"collegeRankingState"_s)->setProperty("tabIndex", 8);
    // Index 8 is "Sem 8", as "Overall" is 0. An empty list is a successful answer, so the screen
    // must leave its loading state without any rows.
    ASSERT_TRUE(waitFor([&] { return AppDriver::shown(app->find(u"nothingPublished"_s)); }));
    EXPECT_EQ(text(u"nothingPublished"_s), u"No results published for this semester yet."_s);
    EXPECT_FALSE(state(u"collegeRankingState"_s)->property("loading").toBool());
    EXPECT_FALSE(AppDriver::shown(app->find(u"rankingPendingAnimation"_s)));
    EXPECT_FALSE(AppDriver::shown(app->find(u"rankingFigures"_s)));
    // The header moves on to Sem8 because the empty answer was accepted. After a failed fetch it
    // stays with the old figures instead.
    EXPECT_EQ(headerLine(u"Semester :"_s), u"Semester : Sem8"_s);
    app->screenshot(u"college_ranking_nothing_published"_s);

    // An empty batch on the semester screen says the same of the batch.
    backend->answers[u"semesterranking_y"_s] = [] { return json("[]"); };
    ASSERT_TRUE(app->start(destination::semesterAnalytics(htno2020)));
    ASSERT_TRUE(waitFor([&] { return AppDriver::shown(app->find(u"nothingPublished"_s)); }));
    EXPECT_EQ(text(u"nothingPublished"_s), u"No results published for this batch yet."_s);
    EXPECT_FALSE(AppDriver::shown(app->find(u"semesterPendingAnimation"_s)));
}

TEST_F(RankingScreens, AnUnreadablePercentageIsAFailedFetchThatKeepsWhatIsShown)
{
    // JSON fragments, quotes included where they are text. Text as such is no failure, since
    // semesterRows() sends its pass percentage that way; null, "NA" and true cannot be read as a
    // number.
    const char *unreadable[] = {"null", R"("NA")", R"("")", "true"};
    for (const char *figure : unreadable) {
        SCOPED_TRACE(figure);
        // The fragment is pasted in unquoted, ending for example in "pass_percentage":null}]. The
        // pass count is 40, so hidden figures could not be put down to a first row without passes.
        const QByteArray rankingRow =
            QByteArray(R"([{"college":"Odd College","total_students":60,"pass_count":40,"pass_percentage":)") + figure
            + "}]";
        // The first tab answers properly, so there is a ranking on screen when "Sem 1" brings the
        // unreadable row.
        backend->answers[u"collegeranking_y"_s] = [this, rankingRow] {
            const bool firstTab = backend->answering.value("gpa_status", "") == "CGPA";
            return firstTab ? unitRows("college", "College", 9) : json(rankingRow);
        };
        ASSERT_TRUE(app->start(destination::collegeRanking(htno2020)));
        ASSERT_TRUE(waitFor([&] { return AppDriver::shown(app->find(u"rankingFigures"_s)); }));
        app->click(app->find(u"tab Sem 1"_s));
        ASSERT_TRUE(waitFor([&] { return AppDriver::shown(app->find(u"staleLine"_s)); }));
        EXPECT_TRUE(AppDriver::shown(app->find(u"rankingFigures"_s)));
        EXPECT_EQ(text(u"cell college"_s), u"College 1"_s);
        EXPECT_EQ(headerLine(u"Semester :"_s), QString()) << "the header still names the overall figures";

        // Here the pass percentage is good and the fail percentage is the unreadable one, so both
        // columns are covered across the two screens.
        const QByteArray semesterRow =
            QByteArray(R"([{"label":"Sem 1","total_students":96,"pass_count":80,"pass_percentage":83.33,)"
                       R"("fail_count":16,"fail_percentage":)")
            + figure + "}]";
        backend->answers[u"semesterranking_y"_s] = [semesterRow] { return json(semesterRow); };
        ASSERT_TRUE(app->start(destination::semesterAnalytics(htno2020)));
        ASSERT_TRUE(waitFor([&] { return AppDriver::shown(app->find(u"staleLine"_s)); }));
        // This screen had nothing to keep, and the readable label "Sem 1" is not taken either: one
        // bad figure rejects the whole answer.
        EXPECT_EQ(state(u"semesterAnalyticsState"_s)->property("labels").toStringList(), QStringList());
        EXPECT_FALSE(AppDriver::shown(app->find(u"semesterFigures"_s)));
    }
}

TEST_F(RankingScreens, DemographicsReadCountsSentAsTextAndKeepThePlaceholdersForAnUnreadableAnswer)
{
    // Leaves out female_percentage altogether. The legend still shows 37.50, because that share is
    // worked out as 100 less 62.5.
    backend->answers[u"studentbody_y"_s] = [] {
        return json(R"({"male_count":"250","female_count":150,"total_students":"400","male_percentage":"62.5"})");
    };
    ASSERT_TRUE(app->start(destination::studentBody(htno2020)));
    ASSERT_TRUE(waitFor([&] { return text(u"legend total"_s) == u" 400"_s; })) << text(u"legend total"_s).toStdString();
    EXPECT_EQ(text(u"legend male"_s), u" 250 (62.50 %)"_s);
    EXPECT_EQ(text(u"legend female"_s), u" 150 (37.50 %)"_s);

    // A total that is no whole number: nothing of that answer is taken.
    backend->answers[u"studentbody_y"_s] = [] {
        return json(R"({"male_count":250,"female_count":150,"total_students":400.5,"male_percentage":62.5})");
    };
    ASSERT_TRUE(app->start(destination::studentBody(htno2020)));
    // The screen was started anew, so what remains is the placeholder figures and not the 400 of
    // the first start. The readable counts 250 and 150 are dropped along with the total.
    ASSERT_TRUE(waitFor([&] { return AppDriver::shown(app->find(u"staleLine"_s)); }));
    EXPECT_EQ(text(u"legend total"_s), u" 100"_s);
    EXPECT_EQ(text(u"legend male"_s), u" 69 (69.00 %)"_s);
}

TEST_F(RankingScreens, TheWheelBringsEveryRowOfAPageUnderHeadingsThatStayInPlace)
{
    backend->answers[u"collegeranking_y"_s] = [] { return unitRows("college", "College", 23); };
    ASSERT_TRUE(app->start(destination::collegeRanking(htno2020)));
    ASSERT_TRUE(waitFor([&] { return AppDriver::shown(app->find(u"rankingFigures"_s)); }));
    QQuickItem *scroller = app->find(u"tableScroller"_s);
    ASSERT_TRUE(scroller);
    // The headings are searched for under the scroller's parent and the rows inside the scroller.
    // That split is what lets the rows move while the headings stay.
    QQuickItem *headings = app->find(u"tableHeadingRow"_s, scroller->parentItem());
    QObject *rows = app->find(u"tableRows"_s, scroller);
    ASSERT_TRUE(headings && rows);
    app->notices().clear();
    // The page scrolled so that the table's card is at the top of the window.
    for (QQuickItem *up = scroller->parentItem(); up; up = up->parentItem()) {
        // Takes the nearest enclosing flickable whose content is taller than itself, passing over
        // those with nothing to scroll vertically.
        if (up->inherits("QQuickFlickable") && up->property("contentHeight").toReal() > up->height()) {
            auto *content = up->property("contentItem").value<QQuickItem *>();
            // Leaves the table's rows 150 below the top of that flickable, with room for the
            // headings above them: a scroller at 900 in the content gives a contentY of 750.
            up->setProperty("contentY", scroller->mapToItem(content, QPointF(0, 0)).y() - 150);
            break;
        }
    }
    const auto row = [&](int index) {
        QQuickItem *item = nullptr;
        // itemAt is called by name through the meta-object, so the test needs no header for the
        // repeater's type. `item` stays null when the index has no row.
        QMetaObject::invokeMethod(rows, "itemAt", Q_RETURN_ARG(QQuickItem *, item), Q_ARG(int, index));
        return item;
    };
    // Wholly within the rows' room, top to bottom (the rows are wider than the card and scroll sideways).
    const auto rowInSight = [&](int index) {
        // A strip one unit wide is enough, since only the top and bottom are compared. The half
        // unit of slack below absorbs rounding of the scroll position.
        const QRectF at = row(index)->mapRectToItem(scroller, QRectF(0, 0, 1, row(index)->height()));
        return at.top() >= -0.5 && at.bottom() <= scroller->height() + 0.5;
    };
    // Index 9 is the tenth and last row of the first page. It must exist before rowInSight(9),
    // which uses the row without checking for null.
    ASSERT_TRUE(row(9));
    EXPECT_FALSE(rowInSight(9)) << "the page's last row starts out of sight";
    const double headingsAt = headings->mapToScene(QPointF(0, 0)).y();
    const QPointF over = scroller->mapToScene(QPointF(scroller->width() / 2, scroller->height() / 2));
    // Stops as soon as the last row is in sight and gives up after 20 notches. Each notch waits
    // for the movement to end, so the position is judged at rest.
    for (int turn = 0; turn < 20 && !rowInSight(9); ++turn) {
        wheel(app->window.get(), over, -1);
        waitFor([&] { return !scroller->property("moving").toBool(); }, std::chrono::seconds(2));
    }
    EXPECT_TRUE(rowInSight(9));
    EXPECT_DOUBLE_EQ(headings->mapToScene(QPointF(0, 0)).y(), headingsAt) << "the headings scrolled away";
    app->screenshot(u"college_ranking_table_scrolled"_s);
}

TEST_F(RankingScreens, AnEarlierTabsAnswerArrivingLateIsNotShown)
{
    ASSERT_TRUE(app->start(destination::collegeRanking(htno2020)));
    ASSERT_TRUE(waitFor([&] { return AppDriver::shown(app->find(u"rankingFigures"_s)); }));
    QObject *ranking = state(u"collegeRankingState"_s);
    // The selection that the figures on screen belong to, which can lag behind the tab just
    // chosen.
    const auto shownStatus = [&] {
        return ranking->property("shownSelection").toMap().value(u"gpaStatus"_s).toString();
    };
    bool lateGiven = false;
    backend->answers[u"collegeranking_y"_s] = [&] {
        if (backend->answering.value("gpa_status", "") == "Sem1") {
            // The first tab's answer is slow: it comes once the second tab's has been shown.
            waitFor([&] { return shownStatus() == u"Sem2"_s; }, std::chrono::seconds(10));
            // Set after the wait, so the check at the end knows the slow answer was really handed
            // over and not just asked for.
            lateGiven = true;
            // Three rows here against five for the second tab, and another name, so either answer
            // can be recognised from the names alone.
            return unitRows("college", "Late College", 3);
        }
        return unitRows("college", "Sem2 College", 5);
    };
    // Both taps are made while answers are held, so the second request goes out before the first
    // has come back.
    backend->holding = true;
    app->click(app->find(u"tab Sem 1"_s));
    app->click(app->find(u"tab Sem 2"_s));
    // One call from the start and one for each tap. Releasing earlier could let the first answer
    // arrive before the second tab had been asked for.
    ASSERT_TRUE(waitFor([&] { return backend->callsOf(u"collegeranking_y"_s).size() == 3; }));
    backend->holding = false;
    // Both answers are in; the late one changed nothing.
    ASSERT_TRUE(waitFor([&] { return lateGiven && !ranking->property("loading").toBool(); }));
    // Five names beginning with "Sem2 College" show that the late answer, though received, did not
    // replace the newer one.
    EXPECT_EQ(ranking->property("names").toStringList().size(), 5);
    EXPECT_EQ(ranking->property("names").toStringList().value(0), u"Sem2 College 1"_s);
    EXPECT_EQ(headerLine(u"Semester :"_s), u"Semester : Sem2"_s);
}

TEST_F(RankingScreens, TheYearsOfALookupStayWhenTheEnrolmentYearsArriveAfterIt)
{
    // The enrolment years come late: after the department lookup has given its own years.
    backend->held << u"fetch_enrollment_years"_s;
    // Just this one procedure is held back, unlike `holding`, so the ranking and the department
    // lookup still go through.
    ASSERT_TRUE(app->start(destination::collegeRanking(htno2020)));
    ASSERT_TRUE(waitFor([&] { return AppDriver::shown(app->find(u"rankingFigures"_s)); }));
    setFilters({u"Department"_s});
    ASSERT_TRUE(waitFor([&] { return sheetOpen(); }));
    // The keys of fetch_yd. The enrolment list would read 2021, 2020, 2019, so both the length and
    // the order show which source is in use.
    const QStringList lookupYears{u"2020"_s, u"2021"_s};
    EXPECT_EQ(sheetState()->property("years").toStringList(), lookupYears);
    QObject *filters = app->currentPage()->findChild<QObject *>(u"filterWidgetState"_s);
    // Proves the order this test depends on: the lookup's years are in the sheet while the
    // enrolment request is still open.
    ASSERT_TRUE(filters && filters->property("loading").toBool()) << "the enrolment years are on their way";
    backend->held.clear();
    ASSERT_TRUE(waitFor([&] { return !filters->property("loading").toBool(); }));
    EXPECT_EQ(sheetState()->property("years").toStringList(), lookupYears);

    // The year sheet, opened afterwards, lists exactly the lookup's years.
    QObject *sheet = app->popup(u"filterSheet"_s);
    QMetaObject::invokeMethod(sheet, "close");
    // `visible` turns false once the exit transition is over, so the next opening does not meet a
    // popup that is still leaving.
    ASSERT_TRUE(waitFor([&] { return !sheet->property("visible").toBool(); }));
    // The options page, closed before the sheet came, has finished leaving too.
    QObject *menu = app->popup(u"filterMenu"_s);
    ASSERT_TRUE(waitFor([&] { return !menu->property("visible").toBool(); }));
    setFilters({});
    QQuickItem *years = sheetItem(u"yearDropdown"_s);
    ASSERT_TRUE(years);
    // Even a sheet opened without chips keeps the lookup's years, so the late enrolment list did
    // not replace them behind the scenes.
    EXPECT_EQ(years->property("entries").toStringList(), lookupYears);
}
