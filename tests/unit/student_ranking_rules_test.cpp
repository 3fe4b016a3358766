// The student ranking's pure rules: the table's columns by narrowing and status, its search (only in shown
// columns), sort by hall ticket number and reset over the reply's rows; the distribution card's bars (six or
// eleven backlog buckets by the object's size, GPA bars, head counts) and its height by window width.
#include "config/theme/palette.h"
#include "core/json_value.h"
#include "models/json_list_model.h"
#include "models/json_table_proxy.h"
#include "widgets/distribution_card/distribution_bars.h"
#include "widgets/stud_ranking_table/student_ranking_columns.h"

#include <QAbstractItemModelTester>
#include <gtest/gtest.h>

using namespace tallyra;
using namespace Qt::Literals::StringLiterals;

namespace {

// A whole-university list as the backend sends it: ranking order, names in any case, a student without a
// college name.
constexpr const char *studentsReply = R"([
  {"Htno":"160121733004","Name":"RAVI TEJA","college_name":"Zenith College","department_name":"CSE","gpa":9.5,"gparank":1},
  {"Htno":"160121733010","Name":"Anjali Rao","college_name":"Apex Institute","department_name":"MECH","gpa":9.1,"gparank":2},
  {"Htno":"160121733001","Name":"ramesh k","college_name":"Zenith College","department_name":"ECE","gpa":8.25,"gparank":3},
  {"Htno":"160121733007","Name":"Sita","department_name":"CSE","gpa":8,"gparank":4}
])";

QList<JsonColumn> studentColumns()
{
    QList<JsonColumn> columns;
    for (const QString &member : student_row::all())
        columns.append({member.toUtf8(), member.toStdString()});
    return columns;
}

// The table as the view builds it: the list, the column rule, and search and sort over the list.
struct StudentTable {
    JsonListModel students{studentColumns()};
    StudentRankingColumns columns;
    JsonTableProxy rows;
    QAbstractItemModelTester tester{&rows, QAbstractItemModelTester::FailureReportingMode::Fatal};

    StudentTable(bool showCollege, bool showDepartment)
    {
        students.setRows(JsonValue::parse(std::string_view(studentsReply)));
        columns.setShowCollege(showCollege);
        columns.setShowDepartment(showDepartment);
        rows.setSource(&students);
        rows.setSearchColumns(columns.searchColumns());
    }
    QStringList htnoEndings() const
    {
        const int role = students.roleOf("Htno");
        QStringList endings;
        for (int row = 0; row < rows.rowCount(); ++row)
            endings << rows.data(rows.index(row, 0), role).toString().right(3);
        return endings;
    }
};

QStringList labels(const QVariantList &columns)
{
    QStringList labels;
    for (const QVariant &column : columns)
        labels << column.toMap().value(u"label"_s).toString();
    return labels;
}

JsonValue backlogObject(int buckets)
{
    // Bucket n holds n % (plus 0.5 for the "+" bucket), so each bar shows which key it read.
    QByteArray text = "{";
    for (int n = 1; n <= buckets; ++n)
        text += "\"backlogs_" + QByteArray::number(n) + "_percentage\":" + QByteArray::number(n) + ",";
    text += "\"backlogs_5_plus_percentage\":5.5";
    if (buckets == 10)
        text += ",\"backlogs_10_plus_percentage\":10.5,\"failed_students\":40";
    return JsonValue::parse(text + "}");
}

} // namespace

TEST(StudentRankingTable, ColumnsFollowTheNarrowingAndTheStatus)
{
    const struct {
        bool showCollege, showDepartment, isPass;
        QStringList labels;
        int minimumWidth;
    } cases[] = {
        {true, true, true, {"H.T.No.", "Name", "College", "Department", "GPA", "Rank"}, 900},
        {true, false, true, {"H.T.No.", "Name", "College", "GPA", "Rank"}, 700},
        {false, true, false, {"H.T.No.", "Name", "Department", "Backlogs", "Status", "Rank"}, 700},
        {false, false, false, {"H.T.No.", "Name", "Backlogs", "Status", "Rank"}, 700},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.labels.join(u',').toStdString());
        StudentRankingColumns columns;
        columns.setShowCollege(c.showCollege);
        columns.setShowDepartment(c.showDepartment);
        columns.setIsPass(c.isPass);
        EXPECT_EQ(labels(columns.columns()), c.labels);
        EXPECT_EQ(columns.minimumWidth(), c.minimumWidth);
        EXPECT_EQ(columns.header(), c.isPass ? u"Passed Student Ranking"_s : u"Failed Student Ranking"_s);
        // The rank's colour tells the two lists apart: sky blue for passed, amber for failed.
        const QVariantMap rank = columns.columns().last().toMap();
        EXPECT_EQ(rank.value(u"role"_s).toString(), c.isPass ? u"gparank"_s : u"backlogsrank"_s);
        EXPECT_EQ(rank.value(u"color"_s).value<QColor>(),
                  QColor::fromRgba(c.isPass ? palette::skyBlue : palette::amber));
    }
}

TEST(StudentRankingTable, SearchLooksInShownColumnsOnlyRegardlessOfCase)
{
    const struct {
        const char *label;
        bool showCollege, showDepartment;
        QString search;
        QStringList htnoEndings;
    } cases[] = {
        {"lower case finds an upper-case name", true, true, u"ravi"_s, {"004"}},
        {"part of a hall ticket number", false, false, u"7330"_s, {"004", "010", "001", "007"}},
        {"a college while its column is shown", true, false, u"zenith"_s, {"004", "001"}},
        {"a college once narrowed to one (no column)", false, true, u"zenith"_s, {}},
        {"a department while its column is shown", false, true, u"cse"_s, {"004", "007"}},
        {"a department once narrowed to one", true, false, u"cse"_s, {}},
        {"no search: the reply's order", true, true, {}, {"004", "010", "001", "007"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        StudentTable table(c.showCollege, c.showDepartment);
        table.rows.setSearchText(c.search);
        EXPECT_EQ(table.htnoEndings(), c.htnoEndings);
        EXPECT_EQ(table.rows.count(), c.htnoEndings.size());
    }
}

TEST(StudentRankingTable, SortByHallTicketStaysWhileSearchingAndResetClearsAll)
{
    StudentTable table(true, true);
    const QString htno = table.columns.sortableColumn();
    table.rows.toggleSort(htno);
    EXPECT_EQ(table.htnoEndings(), (QStringList{"001", "004", "007", "010"}));
    table.rows.toggleSort(htno);
    EXPECT_FALSE(table.rows.sortAscending());
    EXPECT_EQ(table.htnoEndings(), (QStringList{"010", "007", "004", "001"}));

    // Typing keeps the arrow, and the rows under it stay in its order.
    table.rows.setSearchText(u"r"_s);
    EXPECT_EQ(table.rows.sortColumn(), htno);
    EXPECT_FALSE(table.rows.sortAscending());
    EXPECT_EQ(table.htnoEndings(), (QStringList{"010", "004", "001"}));
    table.rows.setSearchText(u"ra"_s);
    EXPECT_EQ(table.htnoEndings(), (QStringList{"010", "004", "001"}));

    table.rows.reset();
    EXPECT_TRUE(table.rows.sortColumn().isEmpty());
    EXPECT_TRUE(table.rows.sortAscending());
    EXPECT_TRUE(table.rows.searchText().isEmpty());
    EXPECT_EQ(table.htnoEndings(), (QStringList{"004", "010", "001", "007"}));

    // A new list (the other status) under a search: searched again, in its own words.
    table.rows.setSearchText(u"ZEN"_s);
    table.students.setRows(JsonValue::parse(std::string_view(
        R"([{"Htno":"160121733099","Name":"Zenobia","backlogs":3,"sem_status":"Failed","backlogsrank":1},)"
        R"({"Htno":"160121733098","Name":"Ann","college_name":"Apex Institute","backlogsrank":2}])")));
    EXPECT_EQ(table.htnoEndings(), (QStringList{"099"}));
}

TEST(DistributionCard, BacklogBucketsFollowTheObjectsSize)
{
    const struct {
        int buckets;
        qsizetype keys;
        QStringList labels;
        QVariantList percentages;
    } cases[] = {
        {5, 6, {"1", "2", "3", "4", "5", "5+"}, {1.0, 2.0, 3.0, 4.0, 5.0, 5.5}},
        {10,
         13,
         {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "10+"},
         {1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0, 10.0, 10.5}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.buckets);
        const JsonValue object = backlogObject(c.buckets);
        ASSERT_EQ(object.size(), c.keys);
        const distribution::Bars bars = distribution::backlogBars(object, 40);
        EXPECT_EQ(bars.labels, c.labels);
        EXPECT_EQ(bars.percentages, c.percentages);
        EXPECT_EQ(bars.totals, QVariantList(c.labels.size(), QVariant(qint64(40))));
    }
    // The threshold is the size as received: 7 keys are six buckets, 13 keys eleven.
    const JsonValue seven = JsonValue::parse(QByteArray(
        R"({"backlogs_1_percentage":50,"backlogs_2_percentage":20,"backlogs_3_percentage":10,"backlogs_4_percentage":10,)"
        R"("backlogs_5_percentage":5,"backlogs_5_plus_percentage":5,"failed_students":20})"));
    EXPECT_EQ(distribution::backlogBars(seven, 20).labels.size(), 6);
    QByteArray thirteen = "{";
    for (int n = 1; n <= 10; ++n)
        thirteen += "\"backlogs_" + QByteArray::number(n) + "_percentage\":1,";
    thirteen += R"("backlogs_5_plus_percentage":1,"backlogs_10_plus_percentage":2,"failed_students":3})";
    const distribution::Bars eleven = distribution::backlogBars(JsonValue::parse(thirteen), 3);
    EXPECT_EQ(eleven.labels.size(), 11);
    EXPECT_EQ(eleven.percentages.last().toDouble(), 2.0);
}

TEST(DistributionCard, GpaBarsAndWhatTheCardDraws)
{
    const JsonValue gpa = JsonValue::parse(
        QByteArray(R"({"gpa_9_to_10_percentage":12.5,"gpa_8_to_9_percentage":"30","gpa_7_to_8_percentage":40,)"
                   R"("gpa_6_to_7_percentage":10,"gpa_5_to_6_percentage":7.5})"));
    const distribution::Bars bars = distribution::gpaBars(gpa, 80);
    EXPECT_EQ(bars.labels, (QStringList{"9 to 10", "8 to 9", "7 to 8", "6 to 7", "5 to 6"}));
    EXPECT_EQ(bars.percentages, (QVariantList{12.5, 30.0, 40.0, 10.0, 7.5}));
    EXPECT_EQ(bars.totals, QVariantList(5, QVariant(qint64(80))));
    // Without the top bucket every bar is 0.
    const JsonValue partial = JsonValue::parse(QByteArray(R"({"gpa_8_to_9_percentage":30})"));
    EXPECT_EQ(distribution::gpaBars(partial, 80).percentages, QVariantList(5, QVariant(0.0)));

    DistributionBars card;
    card.setGpaDistribution(QVariant::fromValue(gpa));
    card.setBacklogDistribution(QVariant::fromValue(backlogObject(5)));
    card.setPassCount(80);
    EXPECT_FALSE(card.drawable()) << "no fail count: nothing to scale the backlog bars by";
    card.setFailCount(20);
    EXPECT_TRUE(card.drawable());
    EXPECT_EQ(card.title(), u"GPA Distribution"_s);
    EXPECT_EQ(card.categoryName(), u"GPA Range"_s);
    EXPECT_EQ(card.color(), QColor::fromRgba(palette::accentGreen));
    card.setGpaMode(false);
    EXPECT_EQ(card.title(), u"Backlog Distribution"_s);
    EXPECT_EQ(card.categoryName(), u"Backlog Count"_s);
    EXPECT_EQ(card.color(), QColor::fromRgba(palette::alertRed));
    EXPECT_EQ(card.labels().size(), 6);
    EXPECT_EQ(card.totals().first().toLongLong(), 20);
}

TEST(DistributionCard, HeightFollowsTheWindowWidth)
{
    const struct {
        qreal width, height;
    } cases[] = {{320, 480}, {350, 480}, {360, 510}, {399, 510}, {400, 480}, {401, 520}, {800, 520}};
    for (const auto &c : cases)
        EXPECT_EQ(distribution::cardHeight(c.width), c.height) << c.width;
}
