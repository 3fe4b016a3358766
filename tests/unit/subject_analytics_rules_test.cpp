// The subject analytics' rules without a window: which answers can be shown, the subjects' three lists
// per narrowing, what picking a subject gives (first match, no match, unreadable figures, grades S … unk),
// what follows a picked subject per narrowing, the comparison card's lists, toggle and height, and the
// students table's search.
#include "core/json_value.h"
#include "pages/subject_analytics/clg_depart_ranking_subject_wise_state.h"
#include "pages/subject_analytics/subject_analytics_rules.h"
#include "widgets/subject_analytics_table/subject_analytics_table_data.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace tallyra;
using namespace tallyra::subject_analytics;
using namespace Qt::Literals::StringLiterals;

namespace {

JsonValue json(const char *text)
{
    return JsonValue::parse(std::string_view(text));
}

QVariantList numbers(std::initializer_list<double> values)
{
    QVariantList list;
    for (double value : values)
        list << value;
    return list;
}

// Two subjects of one semester; the second name twice (the first of the two is the one picked).
constexpr const char *stats = R"([
  {"subject_name":"Engineering Physics","pass_count":30,"fail_count":10,"total_appeared":40,
   "pass_percentage":75,"fail_percentage":25,
   "gpa_distribution":{"Unknown_percentage":1,"Ab_percentage":2,"F_percentage":3,"E_percentage":4,
                       "D_percentage":5,"C_percentage":6,"B_percentage":7,"A_percentage":8,"S_percentage":64},
   "college_ranking":[{"college":"Apex","pass_percentage":80,"total_appeared":20}],
   "department_ranking":[]},
  {"subject_name":"Chemistry","pass_count":45,"fail_count":3,"total_appeared":48,
   "pass_percentage":93.75,"fail_percentage":6.25,"gpa_distribution":{}},
  {"subject_name":"Chemistry","pass_count":1,"fail_count":1,"total_appeared":2,
   "pass_percentage":50,"fail_percentage":50}
])";

TEST(SubjectAnalyticsRules, OnlyAnObjectWithAStatsArrayOfNamedSubjectsCanBeShown)
{
    const struct {
        const char *answer;
        bool readable;
    } cases[] = {
        {R"({"stats":[]})", true},
        {R"({"stats":[{"subject_name":"Chemistry"}]})", true},
        {R"({})", false},
        {R"({"stats":null})", false},
        {R"({"stats":{"subject_name":"Chemistry"}})", false},
        {R"({"stats":[{"subject_name":7}]})", false},
        {R"({"stats":[{"subject_name":"Chemistry"},"Physics"]})", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(readable(json(c.answer)), c.readable) << c.answer;
}

TEST(SubjectAnalyticsRules, FailFiguresAreDrawnOnlyWithOneDepartment)
{
    const JsonValue subjects = json(stats);
    const QStringList names{u"Engineering Physics"_s, u"Chemistry"_s, u"Chemistry"_s};
    const struct {
        const char *college, *department;
        bool figures;
    } cases[] = {
        {"KU", "All", false},
        {"Apex", "All", false},
        {"KU", "CSE", true},
        {"Apex", "CSE", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.college) + "/" + c.department);
        const Narrowing narrowing = Narrowing::of(
            {{u"college"_s, QString::fromLatin1(c.college)}, {u"department"_s, QString::fromLatin1(c.department)}});
        EXPECT_EQ(narrowing.wholeUniversity, std::string_view(c.college) == "KU");
        EXPECT_EQ(narrowing.allDepartments, std::string_view(c.department) == "All");
        const SubjectLists lists = deriveLists(subjects, narrowing);
        EXPECT_EQ(lists.names, names);
        EXPECT_EQ(lists.failPercentages, c.figures ? numbers({25, 6.25, 50}) : QVariantList());
        EXPECT_EQ(lists.appearedCounts, c.figures ? (QVariantList{40LL, 48LL, 2LL}) : QVariantList());
    }
}

TEST(SubjectAnalyticsRules, PickingTakesTheFirstSubjectWithTheNameAndItsGradesInOrder)
{
    const JsonValue subjects = json(stats);

    const std::optional<SubjectPick> physics = pickSubject(subjects, u"Engineering Physics"_s);
    ASSERT_TRUE(physics);
    EXPECT_EQ(physics->subject, subjects.at(0));
    // The summary keeps each figure's JSON type: whole numbers stay whole for the pie's titles.
    EXPECT_EQ(physics->summary.toVariant().toMap(), (QVariantMap{{u"fail_count"_s, 10LL},
                                                                 {u"pass_count"_s, 30LL},
                                                                 {u"subject_name"_s, u"Engineering Physics"_s},
                                                                 {u"total_appeared"_s, 40LL},
                                                                 {u"fail_percentage"_s, 25LL},
                                                                 {u"pass_percentage"_s, 75LL}}));
    EXPECT_EQ(gradeLabels(), (QStringList{"S", "A", "B", "C", "D", "E", "F", "Ab", "unk"}));
    EXPECT_EQ(physics->gradePercentages, numbers({64, 8, 7, 6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(physics->gradeTotals, QVariantList(9, 40LL));

    // The first of two subjects with one name; an empty distribution gives no grade chart.
    const std::optional<SubjectPick> chemistry = pickSubject(subjects, u"Chemistry"_s);
    ASSERT_TRUE(chemistry);
    EXPECT_EQ(chemistry->subject, subjects.at(1));
    EXPECT_EQ(chemistry->summary.value("total_appeared").toInteger(), 48);
    EXPECT_TRUE(chemistry->gradePercentages.isEmpty());
    EXPECT_TRUE(chemistry->gradeTotals.isEmpty());

    // A name nobody carries: no subject, an empty summary, no grades.
    const std::optional<SubjectPick> none = pickSubject(subjects, u"Biology"_s);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->subject.isNull());
    EXPECT_TRUE(none->summary.isEmpty());
    EXPECT_TRUE(none->gradePercentages.isEmpty());
}

TEST(SubjectAnalyticsRules, ASubjectWhoseFiguresCannotBeReadIsNotPicked)
{
    const char *unreadable[] = {
        // A grade percentage missing, or not a number.
        R"([{"subject_name":"X","total_appeared":4,"gpa_distribution":{"S_percentage":10}}])",
        R"([{"subject_name":"X","total_appeared":4,"gpa_distribution":{"S_percentage":"10","A_percentage":0,
            "B_percentage":0,"C_percentage":0,"D_percentage":0,"E_percentage":0,"F_percentage":0,
            "Ab_percentage":0,"Unknown_percentage":0}}])",
        // A distribution that is no object.
        R"([{"subject_name":"X","gpa_distribution":[1,2]}])",
        // A summary figure of the wrong type.
        R"([{"subject_name":"X","pass_count":"many"}])",
        R"([{"subject_name":"X","fail_percentage":{"value":3}}])",
    };
    for (const char *subjects : unreadable)
        EXPECT_FALSE(pickSubject(json(subjects), u"X"_s)) << subjects;
}

TEST(SubjectAnalyticsRules, WhatFollowsAPickedSubjectDependsOnTheNarrowing)
{
    const JsonValue both = json(R"({"college_ranking":[{"college":"A"}],"department_ranking":[{"department":"D"}]})");
    const JsonValue noDepartments = json(R"({"college_ranking":[{"college":"A"}],"department_ranking":[]})");
    const JsonValue bare = json(R"({"subject_name":"X"})");
    const JsonValue withStudents = json(R"({"students":[]})");
    const Narrowing university{true, true}, college{false, true}, department{true, false}, oneClass{false, false};
    const struct {
        const char *name;
        JsonValue subject;
        Narrowing narrowing;
        SubjectSection section;
    } cases[] = {
        {"university, both lists", both, university, SubjectSection::Comparison},
        {"university, no departments", noDepartments, university, SubjectSection::None},
        {"university, no lists", bare, university, SubjectSection::None},
        {"one college, no lists", bare, college, SubjectSection::Comparison},
        {"one department, no lists", bare, department, SubjectSection::Comparison},
        {"one class with students", withStudents, oneClass, SubjectSection::Students},
        {"one class without students", both, oneClass, SubjectSection::None},
    };
    for (const auto &c : cases)
        EXPECT_EQ(sectionFor(c.subject, c.narrowing), c.section) << c.name;
}

TEST(SubjectAnalyticsRules, TheComparisonCardDrawsBothListsTogglesAndFollowsTheWindowWidth)
{
    JsonListModel colleges(QList<JsonColumn>{{"college", "college"}});
    JsonListModel departments(QList<JsonColumn>{{"department", "department"}});
    colleges.setRows(json(R"([{"college":"Apex","pass_percentage":80.5,"total_appeared":20},
                              {"college":"Zenith","pass_percentage":"61","total_appeared":31}])"));
    ClgDepartRankingSubjectWiseState card;
    card.setCollegeRanking(&colleges);
    card.setDepartmentRanking(&departments);
    EXPECT_TRUE(card.collegeMode());
    EXPECT_EQ(card.collegeNames(), (QStringList{u"Apex"_s, u"Zenith"_s}));
    EXPECT_EQ(card.collegePassPercentages(), numbers({80.5, 61}));
    EXPECT_EQ(card.collegeAppeared(), (QVariantList{20LL, 31LL}));
    EXPECT_TRUE(card.departmentNames().isEmpty());

    // Another subject's rows are drawn again.
    QSignalSpy redrawn(&card, &ClgDepartRankingSubjectWiseState::listsChanged);
    departments.setRows(json(R"([{"department":"CSE","pass_percentage":70,"total_appeared":12}])"));
    EXPECT_EQ(redrawn.count(), 1);
    EXPECT_EQ(card.departmentNames(), QStringList{u"CSE"_s});
    EXPECT_EQ(card.departmentAppeared(), QVariantList{12LL});

    card.toggle();
    EXPECT_FALSE(card.collegeMode());
    card.toggle();
    EXPECT_TRUE(card.collegeMode());

    const struct {
        qreal width;
        int height;
    } heights[] = {{1024, 580}, {401, 580}, {400, 480}, {399, 510}, {360, 510}, {350.5, 510}, {350, 480}, {320, 480}};
    for (const auto &h : heights)
        EXPECT_EQ(ClgDepartRankingSubjectWiseState::cardHeightFor(h.width), h.height) << h.width;
}

TEST(SubjectAnalyticsRules, TheStudentsTableSearchesHallTicketNumbersAndNamesRegardlessOfCase)
{
    JsonListModel students(SubjectAnalyticsTableData::studentColumns());
    students.setRows(json(R"([
      {"Htno":"160121733001","Name":"ANUMULA SAI PRIYA","grade":"A","total_backlogs":"0"},
      {"Htno":"160121733002","Name":"GADDAM RAVI TEJA","grade":"Ab","total_backlogs":"3"},
      {"Htno":"160121737005","Name":"Boda Sri Harsha","grade":"S","total_backlogs":"0"}
    ])"));
    SubjectAnalyticsTableData filtered;
    filtered.setSource(&students);
    const int htno = students.roleOf("Htno");
    const struct {
        QString text;
        QStringList shown;
    } cases[] = {
        {u""_s, {"160121733001", "160121733002", "160121737005"}},
        {u"7330"_s, {"160121733001", "160121733002"}},
        {u"sri harsha"_s, {"160121737005"}},
        {u"RAVI"_s, {"160121733002"}},
        // Grades and backlogs are not searched.
        {u"ab"_s, {}},
        {u"3"_s, {"160121733001", "160121733002", "160121737005"}},
        {u"999"_s, {}},
    };
    for (const auto &c : cases) {
        filtered.setSearchText(c.text);
        QStringList shown;
        for (int row = 0; row < filtered.rowCount(); ++row)
            shown << filtered.data(filtered.index(row, 0), htno).toString();
        EXPECT_EQ(shown, c.shown) << c.text.toStdString();
    }
}

} // namespace
