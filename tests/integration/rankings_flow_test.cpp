// The analytics screens of the filters room against the local stack: each opens on the demo number's
// year and shows what the stack answers; a semester tab, a department on the college ranking and a college
// on the department ranking reach the right procedure through the real lists and sheets; the semester
// analytics and the demographics show the stack's figures (the demographics' placeholder ring first); the
// student ranking lists the year's passed students, narrows to a college and department through the sheet,
// and its Pass/Fail toggle fetches the failed students' list alone; the subject analytics asks for the first
// semester, a semester tab refills the selector with that semester's subjects, and one college with one
// department shows a picked subject's pie, grades and a students table that part of a number narrows.
#include "app_driver.h"
#include "backend/auth_client.h"
#include "backend/backend_client.h"
#include "models/json_list_model.h"
#include "stack_support.h"

#include <qcoro/qcorotimer.h>

#include <gtest/gtest.h>

using namespace tallyra;
using namespace tallyra::test;
using namespace Qt::Literals::StringLiterals;

namespace {

// The stack's backend, with every procedure called, in order; answers can be held back.
class RecordingBackend final : public AppBackend {
public:
    explicit RecordingBackend(BackendClient &client) : m_inner(client) {}

    QStringList calls;
    std::vector<nlohmann::ordered_json> params;
    bool holding = false;

    QCoro::Task<void> initialize() override { co_await m_inner.initialize(); }
    bool hasSession() const override { return m_inner.hasSession(); }
    QCoro::Task<JsonValue> rpc(RpcCall call) override
    {
        calls << call.name;
        params.push_back(call.params);
        while (holding)
            co_await QCoro::sleepFor(std::chrono::milliseconds(10));
        co_return co_await m_inner.rpc(std::move(call));
    }
    QCoro::Task<FunctionResponse> invokeFunction(FunctionCall call) override
    {
        co_return co_await m_inner.invokeFunction(std::move(call));
    }
    AuthClient &auth() override { return m_inner.auth(); }

private:
    BackendClient &m_inner;
};

// What the stack answers, past the screens.
JsonValue answer(RpcCall call)
{
    return await(stack::client().rpc(std::move(call)));
}

QStringList namesOf(const JsonValue &rows, const char *key)
{
    QStringList names;
    for (const JsonValue &row : rows)
        names << row.value(key).toString();
    return names;
}

QStringList subjectNames(const JsonValue &answer)
{
    QStringList names;
    for (const JsonValue &subject : answer.value("stats"))
        names << subject.value("subject_name").toString();
    return names;
}

class RankingsFlow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(stack::env("TALLYRA_URL").isEmpty()) << "no local stack: $TALLYRA_STACK_DIR/stack.env";
        backend = std::make_shared<RecordingBackend>(stack::client());
        app = std::make_unique<AppDriver>(backend);
        // The analytics are for signed-in users; the window starts signed out, so sign in after it.
        const QString email = stack::uniqueEmail("rankings");
        stack::createConfirmedUser(email, u"secret1"_s);
        await(stack::client().auth().signInWithPassword(email, u"secret1"_s));
        htno = stack::demoHtno();
        year = u"20"_s + htno.mid(4, 2);
    }
    void TearDown() override
    {
        app.reset();
        if (stack::client().auth().currentSession())
            await(stack::client().auth().signOut());
    }

    QObject *state(const QString &name) const { return app->currentPage()->findChild<QObject *>(name); }
    bool lastCallIs(const QString &procedure, const nlohmann::ordered_json &params) const
    {
        return !backend->calls.isEmpty() && backend->calls.last() == procedure && backend->params.back() == params;
    }
    QString headerLine(const QString &label) const
    {
        QQuickItem *line = app->find(u"headerLine "_s + label);
        return line && AppDriver::shown(line) ? line->property("line").toString() : QString();
    }
    QString text(const QString &name) const
    {
        QQuickItem *item = app->find(name);
        return item ? item->property("text").toString() : QString();
    }
    QQuickItem *sheetItem(const QString &name)
    {
        // Taps land where they aim only once the sheet has slid in.
        QObject *sheet = app->popup(u"filterSheet"_s);
        EXPECT_TRUE(sheet && waitFor([&] { return sheet->property("opened").toBool(); })) << "the sheet never opened";
        QQuickItem *item = nullptr;
        waitFor([&] {
            item = app->findInOverlay(name);
            return AppDriver::shown(item);
        });
        return item;
    }
    // Options page with these chips, then the sheet with the year and each dropdown's value chosen, then
    // "Apply".
    void applyThroughSheet(const QStringList &chips, const QList<std::pair<QString, QString>> &choices)
    {
        app->click(app->find(u"filterButton"_s));
        QObject *menu = app->popup(u"filterMenu"_s);
        ASSERT_TRUE(menu && waitFor([&] { return menu->property("opened").toBool(); }));
        for (const QString &chip : chips) {
            QQuickItem *chipItem = nullptr;
            ASSERT_TRUE(waitFor([&] {
                chipItem = app->findInOverlay(u"chip "_s + chip);
                return AppDriver::shown(chipItem);
            }));
            app->click(chipItem);
        }
        app->click(app->findInOverlay(u"setFiltersButton"_s));
        app->choose(sheetItem(u"yearDropdown"_s), year);
        for (const auto &[dropdown, value] : choices)
            app->choose(sheetItem(dropdown), value);
        app->click(sheetItem(u"applyButton"_s));
    }

    // The column labels of the student table shown.
    QStringList studentColumns() const
    {
        QQuickItem *table = app->find(u"studentPagedTable"_s);
        QStringList labels;
        for (const QVariant &column : table ? table->property("columns").toList() : QVariantList())
            labels << column.toMap().value(u"label"_s).toString();
        return labels;
    }

    std::shared_ptr<RecordingBackend> backend;
    std::unique_ptr<AppDriver> app;
    QString htno, year;
};

// The subject analytics' own view of the same stack.
class SubjectAnalyticsFlow : public RankingsFlow {
protected:
    QObject *screenState() const { return app->currentPage()->findChild<QObject *>(u"subjectAnalyticsState"_s); }
    QQuickItem *inPage(const QString &name) const
    {
        QQuickItem *pages = app->find(u"tabPages"_s);
        QQuickItem *current = pages ? pages->property("currentItem").value<QQuickItem *>() : nullptr;
        return current ? app->find(name, current) : nullptr;
    }
    bool settled() const { return !screenState()->property("loading").toBool() && inPage(u"subjectAnalyticsView"_s); }
    QStringList selectorEntries() const
    {
        QStringList entries;
        for (const QVariant &entry : app->find(u"subjectSelector"_s)->property("entries").toList())
            entries << entry.toString();
        return entries;
    }
};

} // namespace

TEST_F(RankingsFlow, CollegeRankingByYearSemesterAndDepartment)
{
    ASSERT_TRUE(app->start(destination::collegeRanking(htno)));
    QObject *ranking = state(u"collegeRankingState"_s);
    const std::string y = year.toStdString();
    ASSERT_TRUE(waitFor([&] { return ranking->property("hasRanking").toBool(); }, std::chrono::seconds(20)));
    EXPECT_EQ(backend->params[size_t(backend->calls.indexOf(u"collegeranking_y"_s))],
              (nlohmann::ordered_json{{"year_input", y}, {"gpa_status", "CGPA"}}));
    const JsonValue overall = answer(rpc::collegeranking_y(year, u"CGPA"_s));
    EXPECT_EQ(ranking->property("names").toStringList(), namesOf(overall, "college"));
    EXPECT_EQ(headerLine(u"Batch :"_s), u"Batch : %1 - %2"_s.arg(year).arg(year.toInt() + 4));
    EXPECT_EQ(headerLine(u"Department :"_s), u"Department : All"_s);
    EXPECT_TRUE(headerLine(u"Semester :"_s).isEmpty());

    app->click(app->find(u"tab Sem 3"_s));
    ASSERT_TRUE(waitFor(
        [&] {
            return lastCallIs(u"collegeranking_y"_s, {{"year_input", y}, {"gpa_status", "Sem3"}})
                   && !ranking->property("loading").toBool();
        },
        std::chrono::seconds(20)));
    EXPECT_EQ(ranking->property("names").toStringList(),
              namesOf(answer(rpc::collegeranking_y(year, u"Sem3"_s)), "college"));
    EXPECT_TRUE(waitFor([&] { return headerLine(u"Semester :"_s) == u"Semester : Sem3"_s; }));

    const JsonValue departments = answer(rpc::fetch_yd()).value(year);
    ASSERT_GT(departments.size(), 0);
    const QString department = departments.at(0).toString();
    applyThroughSheet({u"Department"_s}, {{u"departmentDropdown"_s, department}});
    ASSERT_TRUE(waitFor(
        [&] {
            return lastCallIs(u"collegeranking_yd"_s,
                              {{"year_input", y}, {"dept_name", department.toStdString()}, {"gpa_status", "Sem3"}})
                   && !ranking->property("loading").toBool();
        },
        std::chrono::seconds(20)));
    EXPECT_EQ(ranking->property("names").toStringList(),
              namesOf(answer(rpc::collegeranking_yd(year, department, u"Sem3"_s)), "college"));
    EXPECT_TRUE(waitFor([&] { return headerLine(u"Department :"_s) == u"Department : "_s + department; }));
    EXPECT_EQ(text(u"headerCollege"_s), u"KU"_s);
}

TEST_F(RankingsFlow, DepartmentRankingNarrowedToACollegeIsTitledWithIt)
{
    ASSERT_TRUE(app->start(destination::departmentRanking(htno)));
    QObject *ranking = state(u"departmentRankingState"_s);
    ASSERT_TRUE(waitFor([&] { return ranking->property("hasRanking").toBool(); }, std::chrono::seconds(20)));
    EXPECT_EQ(ranking->property("names").toStringList(),
              namesOf(answer(rpc::departmentranking_y(year, u"CGPA"_s)), "department"));

    const JsonValue colleges = answer(rpc::fetch_yc()).value(year);
    ASSERT_GT(colleges.size(), 0);
    const QString college = colleges.at(0).toString();
    applyThroughSheet({u"College"_s}, {{u"collegeDropdown"_s, college}});
    const std::string y = year.toStdString();
    ASSERT_TRUE(waitFor(
        [&] {
            return lastCallIs(
                       u"departmentranking_yc"_s,
                       {{"year_input", y}, {"college_name_param", college.toStdString()}, {"gpa_status", "CGPA"}})
                   && !ranking->property("loading").toBool();
        },
        std::chrono::seconds(20)));
    EXPECT_EQ(ranking->property("names").toStringList(),
              namesOf(answer(rpc::departmentranking_yc(year, college, u"CGPA"_s)), "department"));
    EXPECT_TRUE(waitFor([&] { return text(u"headerCollege"_s) == college; }));
}

TEST_F(RankingsFlow, SemesterAnalyticsAndDemographicsShowTheStacksFigures)
{
    ASSERT_TRUE(app->start(destination::semesterAnalytics(htno)));
    QObject *semesters = state(u"semesterAnalyticsState"_s);
    ASSERT_TRUE(waitFor([&] { return semesters->property("hasRows").toBool(); }, std::chrono::seconds(20)));
    const JsonValue rows = answer(rpc::semesterranking_y(year));
    EXPECT_EQ(semesters->property("labels").toStringList(), namesOf(rows, "label"));
    EXPECT_EQ(headerLine(u"Total :"_s), u"Total : %1"_s.arg(rows.at(0).value("total_students").toInteger()));

    backend->holding = true;
    ASSERT_TRUE(app->start(destination::studentBody(htno)));
    EXPECT_EQ(text(u"legend male"_s), u" 69 (69.00 %)"_s);
    backend->holding = false;
    QObject *body = state(u"studentBodyState"_s);
    ASSERT_TRUE(waitFor([&] { return body->property("answered").toBool(); }, std::chrono::seconds(20)));
    const JsonValue figures = answer(rpc::studentbody_y(year));
    EXPECT_EQ(text(u"legend total"_s), u" %1"_s.arg(figures.value("total_students").toInteger()));
    EXPECT_EQ(text(u"legend male"_s), u" %1 (%2 %)"_s.arg(figures.value("male_count").toInteger())
                                          .arg(figures.value("male_percentage").toDouble(), 0, 'f', 2));
}

// The demo colleges for women have women students only.
TEST_F(RankingsFlow, ACollegeForWomenCountsNoMaleStudents)
{
    const JsonValue collegesByYear = answer(rpc::fetch_yc());
    int checked = 0;
    for (const QString &y : collegesByYear.keys()) {
        for (const JsonValue &college : collegesByYear.value(y)) {
            if (!college.toString().endsWith(u"for Women"_s))
                continue;
            const JsonValue body = answer(rpc::studentbody_yc(y, college.toString()));
            EXPECT_EQ(body.value("male_count").toInteger(), 0)
                << college.toString().toStdString() << " " << y.toStdString();
            EXPECT_GT(body.value("female_count").toInteger(), 0) << college.toString().toStdString();
            ++checked;
        }
    }
    EXPECT_GT(checked, 0) << "the demo university has a college for women";
}

TEST_F(RankingsFlow, StudentRankingPassedThenOneCollegesDepartmentThenItsFailedStudents)
{
    ASSERT_TRUE(app->start(destination::studentRanking(htno)));
    QObject *ranking = state(u"studentRankingState"_s);
    const std::string y = year.toStdString();
    ASSERT_TRUE(waitFor(
        [&] { return backend->calls.contains(u"studentranking_py"_s) && !ranking->property("loading").toBool(); },
        std::chrono::seconds(30)));
    EXPECT_EQ(backend->params[size_t(backend->calls.indexOf(u"studentranking_py"_s))],
              (nlohmann::ordered_json{{"performance_status", "Pass"}, {"year_input", y}, {"gpa_status", "CGPA"}}));
    const JsonValue whole = answer(rpc::studentranking_py(u"Pass"_s, year, u"CGPA"_s));
    ASSERT_GT(whole.value("students").size(), 0) << "the demo year has no passed students";
    auto *students = ranking->property("students").value<JsonListModel *>();
    EXPECT_EQ(students->count(), whole.value("students").size());
    ASSERT_TRUE(waitFor([&] { return AppDriver::shown(app->find(u"studentPagedTable"_s)); }));
    EXPECT_EQ(studentColumns(), (QStringList{"H.T.No.", "Name", "College", "Department", "GPA", "Rank"}));
    EXPECT_EQ(text(u"tableHeader"_s), u"Passed Student Ranking"_s);

    // A college and department of the year with passed and failed students.
    QString college, department;
    const JsonValue colleges = answer(rpc::fetch_ycd()).value(year);
    for (qsizetype c = 0; c < colleges.size() && college.isEmpty(); ++c) {
        const JsonValue departments = colleges.at(c);
        for (qsizetype d = 0; d < departments.size(); ++d) {
            const QString cName = colleges.keyAt(c), dName = departments.keyAt(d);
            if (answer(rpc::studentranking_pycd(u"Pass"_s, year, cName, dName, u"CGPA"_s)).value("students").size() > 0
                && answer(rpc::studentranking_pycd(u"Fail"_s, year, cName, dName, u"CGPA"_s)).value("students").size()
                       > 0) {
                college = cName;
                department = dName;
                break;
            }
        }
    }
    ASSERT_FALSE(college.isEmpty()) << "no college and department of the demo year with passed and failed students";

    applyThroughSheet({u"College"_s, u"Department"_s},
                      {{u"collegeDropdown"_s, college}, {u"departmentDropdown"_s, department}});
    const nlohmann::ordered_json narrowed{{"performance_status", "Pass"},
                                          {"year_input", y},
                                          {"college_name_param", college.toStdString()},
                                          {"department_name_param", department.toStdString()},
                                          {"gpa_status", "CGPA"}};
    ASSERT_TRUE(waitFor(
        [&] { return lastCallIs(u"studentranking_pycd"_s, narrowed) && !ranking->property("loading").toBool(); },
        std::chrono::seconds(30)));
    ASSERT_TRUE(waitFor([&] { return AppDriver::shown(app->find(u"studentPagedTable"_s)); }));
    EXPECT_EQ(studentColumns(), (QStringList{"H.T.No.", "Name", "GPA", "Rank"}));
    EXPECT_EQ(text(u"headerCollege"_s), college);

    // Failed students: the list alone is fetched again.
    const qsizetype callsBefore = backend->calls.size();
    // The filters' "Note!" covers the window's foot: the toggle is tapped once it is gone and scrolled up,
    // and once the sheet has gone (while it slides out it still takes taps).
    ASSERT_TRUE(waitFor([&] {
        QObject *sheet = app->popup(u"filterSheet"_s);
        return !sheet || !sheet->property("visible").toBool();
    }));
    app->notices().clear();
    QQuickItem *toggle = app->find(u"performanceToggle"_s);
    for (QQuickItem *up = toggle->parentItem(); up; up = up->parentItem()) {
        if (!up->inherits("QQuickFlickable") || up->property("contentHeight").toReal() <= up->height())
            continue;
        auto *content = up->property("contentItem").value<QQuickItem *>();
        up->setProperty("contentY", std::max(0.0, toggle->mapToItem(content, QPointF(0, 0)).y() - 100));
        break;
    }
    app->click(toggle);
    nlohmann::ordered_json failed = narrowed;
    failed["performance_status"] = "Fail";
    ASSERT_TRUE(waitFor(
        [&] { return lastCallIs(u"studentranking_pycd"_s, failed) && !ranking->property("listLoading").toBool(); },
        std::chrono::seconds(30)));
    EXPECT_EQ(backend->calls.size(), callsBefore + 1);
    ASSERT_TRUE(waitFor([&] { return AppDriver::shown(app->find(u"studentPagedTable"_s)); }));
    EXPECT_EQ(text(u"tableHeader"_s), u"Failed Student Ranking"_s);
    EXPECT_EQ(studentColumns(), (QStringList{"H.T.No.", "Name", "Backlogs", "Status", "Rank"}));
    EXPECT_EQ(
        students->count(),
        answer(rpc::studentranking_pycd(u"Fail"_s, year, college, department, u"CGPA"_s)).value("students").size());
}

TEST_F(SubjectAnalyticsFlow, SemestersAndOneClassShowTheStacksSubjectsAndStudents)
{
    const std::string y = year.toStdString();
    ASSERT_TRUE(app->start(destination::subjectAnalytics(htno)));
    ASSERT_TRUE(waitFor([&] { return settled() && !selectorEntries().isEmpty(); }, std::chrono::seconds(20)));
    EXPECT_EQ(backend->params[size_t(backend->calls.indexOf(u"subjectanalytics_y"_s))],
              (nlohmann::ordered_json{{"year_input", y}, {"sem_status", "Sem1"}}));
    EXPECT_EQ(selectorEntries(), subjectNames(answer(rpc::subjectanalytics_y(year, u"Sem1"_s))));
    EXPECT_EQ(inPage(u"headerLine Semester :"_s)->property("line").toString(), u"Semester : Sem1"_s);

    app->click(app->find(u"tab Sem 4"_s));
    ASSERT_TRUE(waitFor(
        [&] {
            return lastCallIs(u"subjectanalytics_y"_s, {{"year_input", y}, {"sem_status", "Sem4"}}) && settled()
                   && !selectorEntries().isEmpty();
        },
        std::chrono::seconds(20)));
    const QStringList fourth = subjectNames(answer(rpc::subjectanalytics_y(year, u"Sem4"_s)));
    EXPECT_EQ(selectorEntries(), fourth);
    EXPECT_NE(fourth, subjectNames(answer(rpc::subjectanalytics_y(year, u"Sem1"_s)))) << "another semester's subjects";

    // One college and one department through the options page and the three-level sheet.
    const JsonValue colleges = answer(rpc::fetch_ycd()).value(year);
    ASSERT_GT(colleges.size(), 0);
    const QString college = colleges.keyAt(0);
    ASSERT_GT(colleges.at(0).size(), 0);
    const QString department = colleges.at(0).keyAt(0);
    app->notices().clear();
    applyThroughSheet({u"College"_s, u"Department"_s},
                      {{u"collegeDropdown"_s, college}, {u"departmentDropdown"_s, department}});
    ASSERT_TRUE(waitFor(
        [&] {
            return lastCallIs(u"subjectanalytics_ycd"_s, {{"year_input", y},
                                                          {"college_name_param", college.toStdString()},
                                                          {"department_name_param", department.toStdString()},
                                                          {"sem_status", "Sem4"}})
                   && settled() && !selectorEntries().isEmpty();
        },
        std::chrono::seconds(20)));

    const JsonValue subject =
        answer(rpc::subjectanalytics_ycd(year, college, department, u"Sem4"_s)).value("stats").at(0);
    const QString name = subject.value("subject_name").toString();
    const JsonValue students = subject.value("students");
    ASSERT_GT(students.size(), 0) << "the demo class has students";
    // The sheet takes taps until it has slid away.
    QObject *sheet = app->popup(u"filterSheet"_s);
    ASSERT_TRUE(waitFor([&] { return !sheet || !sheet->property("visible").toBool(); }));
    app->choose(app->find(u"subjectSelector"_s), name);
    ASSERT_TRUE(waitFor([&] { return AppDriver::shown(inPage(u"studentsSection"_s)); }, std::chrono::seconds(5)));
    EXPECT_EQ(inPage(u"passFailSubjectName"_s)->property("text").toString(), name);
    EXPECT_TRUE(AppDriver::shown(inPage(u"passFailPie"_s)));
    EXPECT_TRUE(AppDriver::shown(inPage(u"gradeDistributionCard"_s)));
    QQuickItem *table = inPage(u"studentsPerformanceTable"_s);
    EXPECT_EQ(app->find(u"pageRange"_s, table)->property("text").toString(),
              u"1–%1 of %2"_s.arg(std::min<qsizetype>(10, students.size())).arg(students.size()));

    // A part of the last student's number: the students whose number holds it.
    const QString part = students.at(students.size() - 1).value("Htno").toString().right(3);
    qsizetype matching = 0;
    for (const JsonValue &student : students)
        matching += student.value("Htno").toString().contains(part) ? 1 : 0;
    QQuickItem *search = inPage(u"studentSearchField"_s);
    app->notices().clear();
    app->click(search);
    ASSERT_TRUE(waitFor([&] { return search->hasActiveFocus(); }));
    app->type(part);
    EXPECT_TRUE(waitFor([&] {
        return app->find(u"pageRange"_s, table)->property("text").toString() == u"1–%1 of %1"_s.arg(matching);
    })) << app->find(u"pageRange"_s, table)->property("text").toString().toStdString();
}

namespace {

// The QML warnings given while it lives.
class QmlWarnings {
public:
    QmlWarnings() { s_previous = qInstallMessageHandler(&QmlWarnings::record); }
    ~QmlWarnings() { qInstallMessageHandler(s_previous); }
    QStringList texts() const { return s_texts; }

private:
    static void record(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (type == QtWarningMsg)
            s_texts << message;
        if (s_previous)
            s_previous(type, context, message);
    }
    static inline QtMessageHandler s_previous = nullptr;
    static inline QStringList s_texts;
};

} // namespace

// A signed-in user who is not a student reaches the analytics from the hub of demo values: the tile's tap
// is counted under the user's own uid (the uid the screen learns once it starts), and the sign-out
// dialog vouches for the user's mail.
TEST_F(RankingsFlow, SomeoneWhoIsNotAStudentHasTheirTapsCountedAndTheirMailOnTheSignOutDialog)
{
    const QmlWarnings warnings;
    const std::optional<User> user = stack::client().auth().currentUser();
    ASSERT_TRUE(user);
    ASSERT_TRUE(app->start(destination::otherMainScreen()));
    app->click(app->find(u"tile Colleges"_s));
    ASSERT_TRUE(waitFor([&] { return app->navigator().currentPage() == u"CollegeRanking"_s; }));
    EXPECT_TRUE(
        waitFor([&] { return stack::featureCounts(user->id) == u"college_ranking=1:"_s; }, std::chrono::seconds(10)))
        << stack::featureCounts(user->id).toStdString();

    app->navigator().pop();
    ASSERT_TRUE(app->waitForPage(u"OtherMainScreen"_s));
    app->notices().clear();
    app->click(app->find(u"settingsButton"_s));
    QObject *drawer = app->popup(u"homeDrawer"_s);
    ASSERT_TRUE(drawer && waitFor([&] { return drawer->property("position").toReal() == 1.0; }));
    app->click(app->findInOverlay(u"logoutEntry"_s));
    QObject *dialog = app->popup(u"signOutDialog"_s);
    ASSERT_TRUE(dialog && waitFor([&] { return dialog->property("opened").toBool(); }));
    QQuickItem *who = app->findInOverlay(u"signOutWho"_s);
    ASSERT_TRUE(who);
    EXPECT_EQ(who->property("text").toString(), user->email);
    EXPECT_GT(who->height(), 0);
    for (const QString &warning : warnings.texts())
        EXPECT_FALSE(warning.contains(u"Binding loop"_s)) << warning.toStdString();
}
