// The student table's models alone (the reply's list, search and sort, the page) over a synthetic list
// shaped like a whole-year student ranking: prints, in ms, the sort by hall ticket number and each
// keystroke of a search typed letter by letter, with and without the sort, and the making of the lower-cased
// search texts once the table shows, as the median of a few rounds.
//
//   student_table_search_bench [rows]      (35000 by default)
#include "core/json_value.h"
#include "models/json_list_model.h"
#include "models/json_table_proxy.h"
#include "widgets/ranking_table/page_proxy.h"
#include "widgets/stud_ranking_table/student_ranking_columns.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace tallyra;

namespace {

QByteArray syntheticList(int rows)
{
    static const char *const first[] = {"RAVI",    "ANJALI",  "RAMESH", "SITA",  "KIRAN",    "PRIYA",    "ARJUN",
                                        "LAKSHMI", "VENKATA", "SAI",    "DIVYA", "MOHAMMED", "SRINIVAS", "KAVYA"};
    static const char *const last[] = {"TEJA",  "RAO",   "KUMAR", "REDDY",  "SHARMA",
                                       "NAIDU", "VARMA", "KHAN",  "PRASAD", "CHOWDARY"};
    static const char *const colleges[] = {"Karvell University College of Engineering",
                                           "Zenith Institute of Technology", "Apex College of Engineering",
                                           "Sri Venkateswara Engineering College", "Godavari Institute of Engineering"};
    static const char *const departments[] = {"CSE", "ECE", "EEE", "MECH", "CIVIL", "IT", "CSE (AI&ML)"};
    QByteArray text;
    text.reserve(rows * 230);
    text += '[';
    for (int i = 0; i < rows; ++i) {
        if (i)
            text += ',';
        const QByteArray htno = "1601" + QByteArray::number(21) + QByteArray::number(733 + i % 9)
                                + QByteArray::number(100 + i % 900).right(3);
        text += "{\"Htno\":\"" + htno + "\",\"Name\":\"" + first[i % 14] + ' ' + last[(i / 14) % 10] + ' '
                + QByteArray::number(i) + "\",\"college_name\":\"" + colleges[(i / 7) % 5] + "\",\"department_name\":\""
                + departments[i % 7] + "\",\"gpa\":" + QByteArray::number(10.0 - (i * 5.0 / rows), 'f', 2)
                + ",\"backlogs\":0,\"sem_status\":\"Passed\"," + "\"gparank\":" + QByteArray::number(i + 1)
                + ",\"backlogsrank\":null}";
    }
    text += ']';
    return text;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? std::max(1, atoi(argv[1])) : 35000;
    const QByteArray text = syntheticList(rows);

    QList<JsonColumn> columns;
    for (const QString &member : student_row::all())
        columns.append({member.toUtf8(), member.toStdString()});
    StudentRankingColumns columnRule;
    columnRule.setShowCollege(true);
    columnRule.setShowDepartment(true);

    const QString typed = QStringLiteral("ravi teja");
    constexpr int rounds = 7;
    std::vector<double> idleBuilds, firstKeystroke, keystroke, sortedKeystroke, sorts, clears;
    for (int round = 0; round < rounds; ++round) {
        JsonListModel students(columns);
        students.setRows(JsonValue::parse(text));
        JsonTableProxy proxy;
        proxy.setSource(&students);
        proxy.setSearchColumns(columnRule.searchColumns());
        PageProxy page;
        page.setSource(&proxy);
        QElapsedTimer timer;
        // The table is shown; the search texts are made when the event loop is next idle.
        timer.start();
        QCoreApplication::processEvents();
        idleBuilds.push_back(timer.nsecsElapsed() / 1e6);
        for (int pass = 0; pass < 2; ++pass) {
            for (qsizetype length = 1; length <= typed.size(); ++length) {
                timer.start();
                proxy.setSearchText(typed.left(length));
                // What the page shows is read as the view would.
                page.text(0, student_row::name);
                const double ms = timer.nsecsElapsed() / 1e6;
                if (pass == 0 && length == 1)
                    firstKeystroke.push_back(ms);
                else if (pass == 0)
                    keystroke.push_back(ms);
                else
                    sortedKeystroke.push_back(ms);
            }
            timer.start();
            proxy.setSearchText({});
            clears.push_back(timer.nsecsElapsed() / 1e6);
            if (pass == 0) {
                timer.start();
                proxy.toggleSort(student_row::htno);
                page.text(0, student_row::name);
                sorts.push_back(timer.nsecsElapsed() / 1e6);
            }
        }
    }
    std::printf("rows=%d reply=%.1fMB\n", rows, text.size() / 1e6);
    std::printf("search texts made when idle after the table shows: median %.2f ms\n", median(idleBuilds));
    std::printf("first keystroke: median %.2f ms\n", median(firstKeystroke));
    std::printf("keystroke: median %.2f ms, max %.2f ms\n", median(keystroke),
                *std::max_element(keystroke.begin(), keystroke.end()));
    std::printf("keystroke while sorted: median %.2f ms, max %.2f ms\n", median(sortedKeystroke),
                *std::max_element(sortedKeystroke.begin(), sortedKeystroke.end()));
    std::printf("clearing the search: median %.2f ms\n", median(clears));
    std::printf("sort by hall ticket number: median %.2f ms\n", median(sorts));
    return 0;
}
