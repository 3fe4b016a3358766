// The subject analytics against the local stack: the first opening asks for the demo number's year and
// the first semester, a semester tab refills the selector with that semester's subjects, and one college
// with one department, chosen through the real sheet, shows a picked subject's pie, grades and a students
// table that a part of a hall ticket number narrows.
#include "app_driver.h"
#include "backend/auth_client.h"
#include "backend/supabase_app_backend.h"
#include "stack_support.h"

#include <gtest/gtest.h>

using namespace tallyra;
using namespace tallyra::test;
using namespace Qt::Literals::StringLiterals;

namespace {

// The stack's backend, with every procedure called, in order.
class RecordingBackend final : public AppBackend {
public:
    explicit RecordingBackend(BackendClient &client) : m_inner(client) {}

    QStringList calls;
    std::vector<nlohmann::ordered_json> params;

    QCoro::Task<void> initialize() override { co_await m_inner.initialize(); }
    bool hasSession() const override { return m_inner.hasSession(); }
    QCoro::Task<JsonValue> rpc(RpcCall call) override
    {
        calls << call.name;
        params.push_back(call.params);
        co_return co_await m_inner.rpc(std::move(call));
    }
    QCoro::Task<FunctionResponse> invokeFunction(FunctionCall call) override
    {
        co_return co_await m_inner.invokeFunction(std::move(call));
    }
    AuthClient &auth() override { return m_inner.auth(); }

private:
    SupabaseAppBackend m_inner;
};

// What the stack answers, past the screen.
JsonValue answer(RpcCall call)
{
    return await(stack::client().rpc(std::move(call)));
}

QStringList subjectNames(const JsonValue &answer)
{
    QStringList names;
    for (const JsonValue &subject : answer.value("stats"))
        names << subject.value("subject_name").toString();
    return names;
}

class SubjectAnalyticsFlow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(stack::env("TALLYRA_URL").isEmpty()) << "no local stack: $TALLYRA_STACK_DIR/stack.env";
        backend = std::make_shared<RecordingBackend>(stack::client());
        app = std::make_unique<AppDriver>(backend);
        const QString email = stack::uniqueEmail("subjects");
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

    QObject *screenState() const { return app->currentPage()->findChild<QObject *>(u"subjectAnalyticsState"_s); }
    bool lastCallIs(const QString &procedure, const nlohmann::ordered_json &params) const
    {
        return !backend->calls.isEmpty() && backend->calls.last() == procedure && backend->params.back() == params;
    }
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
    QQuickItem *sheetItem(const QString &name)
    {
        QObject *sheet = app->popup(u"filterSheet"_s);
        EXPECT_TRUE(sheet && waitFor([&] { return sheet->property("opened").toBool(); })) << "the sheet never opened";
        QQuickItem *item = nullptr;
        waitFor([&] {
            item = app->findInOverlay(name);
            return AppDriver::shown(item);
        });
        return item;
    }

    std::shared_ptr<RecordingBackend> backend;
    std::unique_ptr<AppDriver> app;
    QString htno, year;
};

} // namespace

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
    app->click(app->find(u"filterButton"_s));
    QObject *menu = app->popup(u"filterMenu"_s);
    ASSERT_TRUE(menu && waitFor([&] { return menu->property("opened").toBool(); }));
    for (const QString &chip : {u"chip College"_s, u"chip Department"_s}) {
        QQuickItem *chipItem = nullptr;
        ASSERT_TRUE(waitFor([&] {
            chipItem = app->findInOverlay(chip);
            return AppDriver::shown(chipItem);
        }));
        app->click(chipItem);
    }
    app->click(app->findInOverlay(u"setFiltersButton"_s));
    app->choose(sheetItem(u"yearDropdown"_s), year);
    app->choose(sheetItem(u"collegeDropdown"_s), college);
    app->choose(sheetItem(u"departmentDropdown"_s), department);
    app->click(sheetItem(u"applyButton"_s));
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
