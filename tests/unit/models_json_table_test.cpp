#include "models/json_list_model.h"
#include "models/json_table_proxy.h"
#include "models/labelled_figure.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace tallyra;

namespace {

// A ranking reply as the backend sends it: key order as the server's, a missing cell, a null cell, two
// equal marks, and a mark of 10 that sorts after 9.5 only by value.
constexpr const char *rankingReply = R"([
  {"htno":"216110733004","name":"Ravi Teja","cgpa":9.5,"rank":2},
  {"htno":"216110733010","name":"Anjali Rao","cgpa":10,"rank":1},
  {"htno":"216110733001","name":"ramesh k","cgpa":8.25,"rank":3},
  {"htno":"216110733007","name":"Sita","rank":5},
  {"htno":"216110733002","name":"Bharath","cgpa":8.25,"rank":4},
  {"htno":"216110733003","name":null,"cgpa":7,"rank":6}
])";

QList<JsonColumn> rankingColumns()
{
    return {{"htno", "htno"}, {"name", "name"}, {"cgpa", "cgpa"}, {"rank", "rank"}};
}

QStringList column(const QAbstractItemModel &model, const QByteArray &role)
{
    const int id = model.roleNames().key(role);
    QStringList values;
    for (int row = 0; row < model.rowCount(); ++row)
        values << model.data(model.index(row, 0), id).toString();
    return values;
}

struct Table {
    JsonListModel rows{rankingColumns()};
    JsonTableProxy proxy;
    QAbstractItemModelTester rowsTester{&rows, QAbstractItemModelTester::FailureReportingMode::Fatal};
    QAbstractItemModelTester proxyTester{&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal};

    Table()
    {
        rows.setRows(JsonValue::parse(std::string_view(rankingReply)));
        proxy.setSource(&rows);
        proxy.setSearchColumns({QStringLiteral("htno"), QStringLiteral("name")});
    }
};

} // namespace

TEST(JsonListModel, ReadsEachCellFromTheReplyInItsOrder)
{
    Table table;
    EXPECT_EQ(table.rows.count(), 6);
    EXPECT_EQ(column(table.rows, "htno").first(), QStringLiteral("216110733004"));
    const QModelIndex ravi = table.rows.index(0, 0);
    const QHash<int, QByteArray> roles = table.rows.roleNames();
    EXPECT_EQ(table.rows.data(ravi, roles.key("cgpa")).toDouble(), 9.5);
    EXPECT_EQ(table.rows.data(ravi, roles.key("rank")).toLongLong(), 2);
    // A missing member and a null both read as undefined; the whole row keeps the server's key order.
    EXPECT_FALSE(table.rows.data(table.rows.index(3, 0), roles.key("cgpa")).isValid());
    EXPECT_FALSE(table.rows.data(table.rows.index(5, 0), roles.key("name")).isValid());
    const JsonValue row = table.rows.data(ravi, JsonListModel::RowRole).value<JsonValue>();
    EXPECT_EQ(row.keys(), (QStringList{"htno", "name", "cgpa", "rank"}));
}

TEST(JsonListModel, ANewReplyReplacesTheRowsAndAnythingButAListEmptiesThem)
{
    Table table;
    QSignalSpy counts(&table.rows, &JsonListModel::countChanged);
    table.rows.setRows(JsonValue::parse(std::string_view(R"([{"htno":"1"}])")));
    EXPECT_EQ(table.rows.count(), 1);
    EXPECT_EQ(table.proxy.count(), 1);
    table.rows.setRows(JsonValue::parse(std::string_view(R"({"students":[]})")));
    EXPECT_EQ(table.rows.count(), 0);
    EXPECT_EQ(counts.count(), 2);
}

TEST(JsonTableProxy, SearchesTheChosenColumnsAndSortsByValue)
{
    struct Case {
        const char *label;
        QString search;
        QString sortColumn;
        bool ascending;
        QStringList htnoEndings;
    };
    const QList<Case> cases = {
        {"no search, reply order", {}, {}, true, {"004", "010", "001", "007", "002", "003"}},
        {"name regardless of case", "RAM", {}, true, {"001"}},
        {"part of a hall ticket number", "73300", {}, true, {"004", "001", "007", "002", "003"}},
        {"a column not searched does not match", "9.5", {}, true, {}},
        {"marks by value, equal marks in reply order, empty last",
         {},
         "cgpa",
         true,
         {"003", "001", "002", "004", "010", "007"}},
        {"marks descending", {}, "cgpa", false, {"007", "010", "004", "001", "002", "003"}},
        {"texts by text", {}, "htno", true, {"001", "002", "003", "004", "007", "010"}},
        {"search and sort together", "Ra", "cgpa", false, {"010", "004", "001", "002"}},
    };
    for (const Case &c : cases) {
        Table table;
        table.proxy.setSearchText(c.search);
        if (!c.sortColumn.isEmpty())
            table.proxy.sortBy(c.sortColumn, c.ascending);
        QStringList endings;
        for (const QString &htno : column(table.proxy, "htno"))
            endings << htno.right(3);
        EXPECT_EQ(endings, c.htnoEndings) << c.label;
        EXPECT_EQ(table.proxy.count(), c.htnoEndings.size()) << c.label;
    }
}

TEST(JsonTableProxy, TogglingReversesAndResetReturnsToTheReply)
{
    Table table;
    table.proxy.toggleSort(QStringLiteral("rank"));
    EXPECT_TRUE(table.proxy.sortAscending());
    EXPECT_EQ(column(table.proxy, "rank").first(), QStringLiteral("1"));
    table.proxy.toggleSort(QStringLiteral("rank"));
    EXPECT_FALSE(table.proxy.sortAscending());
    EXPECT_EQ(column(table.proxy, "rank").first(), QStringLiteral("6"));
    table.proxy.setSearchText(QStringLiteral("a"));

    // A new reply while sorted and searched: the sort and the search still apply to it.
    table.rows.setRows(JsonValue::parse(std::string_view(
        R"([{"htno":"1","name":"Zara","rank":1},{"htno":"2","name":"Bob","rank":2},{"htno":"3","name":"Asha","rank":3}])")));
    EXPECT_EQ(column(table.proxy, "name"), (QStringList{"Asha", "Zara"}));

    table.proxy.reset();
    EXPECT_TRUE(table.proxy.sortColumn().isEmpty());
    EXPECT_TRUE(table.proxy.searchText().isEmpty());
    EXPECT_EQ(column(table.proxy, "name"), (QStringList{"Zara", "Bob", "Asha"}));
    // Sorting by a column the list does not have changes nothing.
    table.proxy.sortBy(QStringLiteral("no_such_column"));
    EXPECT_EQ(column(table.proxy, "name"), (QStringList{"Zara", "Bob", "Asha"}));
}

TEST(LabelledFigure, ComparesByEveryField)
{
    const LabelledFigure backlogs{QStringLiteral("Backlogs"), QStringLiteral("2"), QColor(Qt::red)};
    EXPECT_EQ(backlogs, (LabelledFigure{QStringLiteral("Backlogs"), QStringLiteral("2"), QColor(Qt::red)}));
    EXPECT_NE(backlogs, (LabelledFigure{QStringLiteral("Backlogs"), QStringLiteral("2"), QColor(Qt::green)}));
}
