// The student's dashboard against the local stack: the record fetch prepares a new user's data once,
// then fixture students are walked through their profile, results, a semester, a subject and their
// ranks. With TALLYRA_SCREENSHOT_DIR set, every page is saved for a passed and a failed student.
#include "app_driver.h"
#include "backend/auth_client.h"
#include "backend/backend_client.h"
#include "stack_support.h"

#include "config/theme/palette.h"

#include <QColor>

using namespace tallyra;
using namespace tallyra::test;
using namespace Qt::Literals::StringLiterals;

namespace {

const QString passed = u"160121733001"_s;
const QString failed = u"160121733002"_s;

// The real backend, with the record's steps called, in order. The onboarding page the app settles on
// before the test opens the main screen fetches its own list at a time of its own: it is left out.
class RecordingBackend final : public AppBackend {
public:
    explicit RecordingBackend(BackendClient &client) : m_inner(client) {}

    QStringList calls;

    QCoro::Task<void> initialize() override { co_await m_inner.initialize(); }
    bool hasSession() const override { return m_inner.hasSession(); }
    QCoro::Task<JsonValue> rpc(RpcCall call) override
    {
        if (call.name == u"check_x_real"_s || call.name == u"get_student_data"_s)
            calls << call.name;
        co_return co_await m_inner.rpc(std::move(call));
    }
    QCoro::Task<FunctionResponse> invokeFunction(FunctionCall call) override
    {
        calls << u"function:"_s + call.name;
        co_return co_await m_inner.invokeFunction(std::move(call));
    }
    AuthClient &auth() override { return m_inner.auth(); }

private:
    BackendClient &m_inner;
};

class StudentDashboardFlow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(stack::env("TALLYRA_URL").isEmpty()) << "no local stack: $TALLYRA_STACK_DIR/stack.env";
        backend = std::make_shared<RecordingBackend>(stack::client());
        app = std::make_unique<AppDriver>(backend);
        const QString email = stack::uniqueEmail("dashboard");
        stack::createConfirmedUser(email, u"secret1"_s);
        await(stack::client().auth().signInWithPassword(email, u"secret1"_s));
    }

    void TearDown() override
    {
        app.reset();
        if (stack::client().auth().currentSession())
            await(stack::client().auth().signOut());
    }

    QObject *mainState() const { return app->currentPage()->findChild<QObject *>(u"studentMainScreenState"_s); }

    // Opens the student's main screen and waits for his record.
    bool openMainScreen(const QString &htno)
    {
        if (!app->start(destination::studentMainScreen(htno, QString())))
            return false;
        return waitFor([&] { return mainState() && mainState()->property("ready").toBool(); },
                       std::chrono::seconds(20));
    }

    QString text(const QString &name, QQuickItem *root = nullptr) const
    {
        QQuickItem *item = app->find(name, root);
        return item ? item->property("text").toString() : u"<no %1>"_s.arg(name);
    }

    // Scrolls the page's first scrolling area to its end, for a picture of what lies below.
    void scrollToEnd(const QString &name)
    {
        if (QQuickItem *area = app->find(name)) {
            const qreal end = area->property("contentHeight").toReal() - area->height();
            area->setProperty("contentY", std::max<qreal>(0, end));
        }
    }

    std::shared_ptr<RecordingBackend> backend;
    std::unique_ptr<AppDriver> app;
};

TEST_F(StudentDashboardFlow, TheEdgeFunctionPreparesANewUserOnceBeforeHisRecordIsRead)
{
    ASSERT_TRUE(openMainScreen(passed));
    EXPECT_EQ(backend->calls, (QStringList{u"check_x_real"_s, u"function:update_source"_s, u"get_student_data"_s}));

    backend->calls.clear();
    ASSERT_TRUE(openMainScreen(passed));
    EXPECT_EQ(backend->calls, (QStringList{u"check_x_real"_s, u"get_student_data"_s}));
    EXPECT_EQ(text(u"profileName"_s), u"ANUMULA SAI PRIYA");
}

TEST_F(StudentDashboardFlow, TheFailedStudentSeesHisBacklogsAndWalksToASubject)
{
    ASSERT_TRUE(openMainScreen(failed));
    QQuickItem *cgpa = app->find(u"cgpaBox"_s);
    EXPECT_EQ(text(u"valueBoxValue"_s, cgpa), u"_.__");
    EXPECT_EQ(app->find(u"valueBoxValue"_s, cgpa)->property("color").value<QColor>(),
              QColor::fromRgba(palette::alertRed));
    EXPECT_EQ(text(u"valueBoxValue"_s, app->find(u"backlogsBox"_s)), u"3");
    EXPECT_TRUE(AppDriver::shown(app->find(u"barGraphCard"_s)));
    EXPECT_FALSE(AppDriver::shown(app->find(u"rankingCard"_s)));

    app->click(app->find(u"resultsTabButton"_s));
    QQuickItem *second = nullptr;
    ASSERT_TRUE(waitFor([&] { return (second = app->find(u"semesterCard1"_s)) != nullptr; }));
    EXPECT_EQ(text(u"semesterCardTitle"_s, second), u"Semester 2");
    EXPECT_EQ(text(u"statCardValue"_s, app->find(u"backlogsCard"_s, second)), u"2");
    app->click(second);
    ASSERT_TRUE(app->waitForPage(u"Semesters"_s));
    EXPECT_FALSE(AppDriver::shown(app->find(u"semesterRanks"_s))) << "a failed semester has no ranks";
    app->click(app->find(u"subjectCard0"_s));
    QQuickItem *subject = app->waitForPage(u"Subjects"_s);
    ASSERT_TRUE(subject);
    EXPECT_TRUE(AppDriver::shown(app->find(u"subjectPassFail"_s, subject)));
    app->click(app->find(u"backButton"_s, subject));
    ASSERT_TRUE(app->waitForPage(u"Semesters"_s));
}

TEST_F(StudentDashboardFlow, Screenshots)
{
    if (qEnvironmentVariableIsEmpty("TALLYRA_SCREENSHOT_DIR"))
        GTEST_SKIP() << "set TALLYRA_SCREENSHOT_DIR to a folder to take the screenshots";
    for (const auto &[htno, tag] : {std::pair{passed, u"passed"_s}, std::pair{failed, u"failed"_s}}) {
        ASSERT_TRUE(openMainScreen(htno));
        app->screenshot(u"student_profile_"_s + tag);
        scrollToEnd(u"profileStats"_s);
        app->screenshot(u"student_profile_"_s + tag + u"_end"_s);
        app->click(app->find(u"resultsTabButton"_s));
        QQuickItem *first = nullptr;
        ASSERT_TRUE(waitFor([&] { return (first = app->find(u"semesterCard0"_s)) != nullptr; }));
        app->screenshot(u"student_results_"_s + tag);
        app->click(first);
        ASSERT_TRUE(app->waitForPage(u"Semesters"_s));
        app->screenshot(u"student_semester_"_s + tag);
        app->click(app->find(u"subjectCard0"_s));
        ASSERT_TRUE(app->waitForPage(u"Subjects"_s));
        app->screenshot(u"student_subject_"_s + tag);
        app->click(app->find(u"homeTabButton"_s));
    }
    const JsonValue record = await(stack::client().rpc(rpc::get_student_data(passed)));
    app->start(destination::ranks({{u"clg_dep"_s, record["cgparank_ycd"].toString()},
                                   {u"clg"_s, record["cgparank_yc"].toString()},
                                   {u"dep"_s, record["cgparank_yd"].toString()},
                                   {u"year"_s, record["cgparank_y"].toString()},
                                   {u"clg_dep_tot"_s, record["total_students_ycd"].toInteger()},
                                   {u"clg_tot"_s, record["total_students_yc"].toInteger()},
                                   {u"dep_tot"_s, record["total_students_yd"].toInteger()},
                                   {u"year_tot"_s, record["total_students_y"].toInteger()},
                                   {u"dep_name"_s, record["department_name"].toString()},
                                   {u"clg_name"_s, record["college_name"].toString()}}));
    app->screenshot(u"student_ranks"_s);
    ASSERT_TRUE(openMainScreen(passed));
    app->click(app->find(u"homeTabButton"_s));
    app->screenshot(u"student_home_tab"_s);
}

} // namespace
