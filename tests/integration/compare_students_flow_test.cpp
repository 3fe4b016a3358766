// Comparing two students in the real window against the local stack: the demo students side by side (one
// who passed against her tie, against one with backlogs, against a lateral entry of another batch), the
// second number checked as search checks it, an unknown number that keeps the first column, a call that
// fails for one of the two, and the "compare_students" counter. With TALLYRA_SCREENSHOT_DIR set, the
// comparison is saved.
#include "app_driver.h"
#include "backend/auth_client.h"
#include "backend/backend_client.h"
#include "core/display_text.h"
#include "scripted_backend.h"
#include "stack_support.h"

using namespace tallyra;
using namespace tallyra::test;
using namespace Qt::Literals::StringLiterals;

namespace {

const QString passed = u"160121733001"_s;
const QString tie = u"160121733005"_s;
const QString withBacklogs = u"160121733002"_s;
const QString lateral = u"160122733301"_s;

class CompareStudentsFlow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(stack::env("TALLYRA_URL").isEmpty()) << "no local stack: $TALLYRA_STACK_DIR/stack.env";
        app = std::make_unique<AppDriver>(unowned(stack::client()));
        const QString email = stack::uniqueEmail("compare");
        stack::createConfirmedUser(email, u"secret1"_s);
        await(stack::client().auth().signInWithPassword(email, u"secret1"_s));
        uid = stack::client().auth().currentUser()->id;
    }

    void TearDown() override
    {
        app.reset();
        if (stack::client().auth().currentSession())
            await(stack::client().auth().signOut());
    }

    QQuickItem *open(const QString &first)
    {
        return app->start(destination::compareStudents(true, passed, uid, first));
    }

    QObject *state() const { return app->currentPage()->findChild<QObject *>(u"compareStudentsState"_s); }

    void submit(const QString &text) { app->submitText(u"searchField"_s, text); }

    QString notice() const { return app->shownNotice(); }

    QString text(const QString &name, QQuickItem *root = nullptr) const
    {
        QQuickItem *item = app->find(name, root);
        return item ? item->property("text").toString() : u"<no %1>"_s.arg(name);
    }

    // "label: first | second (better)" for every row of a card.
    QStringList rows(const QString &card) const
    {
        QStringList lines;
        for (const QVariant &row : state()->property(card.toUtf8()).toList()) {
            const QVariantMap map = row.toMap();
            lines << u"%1: %2 | %3 (%4)"_s.arg(map[u"label"_s].toString(), map[u"first"_s].toString(),
                                               map[u"second"_s].toString(), map[u"better"_s].toString());
        }
        return lines;
    }

    bool bothShown() const
    {
        return waitFor(
            [&] {
                return state()->property("hasFirst").toBool() && state()->property("hasSecond").toBool()
                       && !state()->property("loading").toBool();
            },
            std::chrono::seconds(20));
    }

    std::unique_ptr<AppDriver> app;
    QString uid;
};

TEST_F(CompareStudentsFlow, TwoStudentsOfOneBatchSideBySideAndCountedOnce)
{
    const JsonValue first = await(stack::client().rpc(rpc::get_student_data(passed)));
    const JsonValue second = await(stack::client().rpc(rpc::get_student_data(tie)));
    ASSERT_TRUE(open(passed));
    EXPECT_EQ(text(u"pageTitle"_s), u"Compare");
    ASSERT_TRUE(waitFor([&] { return state()->property("hasFirst").toBool(); }, std::chrono::seconds(20)));
    EXPECT_EQ(text(u"headName"_s, app->find(u"firstHead"_s)), first["Name"].toString());
    EXPECT_EQ(text(u"headName"_s, app->find(u"secondHead"_s)), u"—") << "no second student yet";

    submit(tie);
    ASSERT_TRUE(bothShown());
    EXPECT_EQ(text(u"headName"_s, app->find(u"secondHead"_s)), second["Name"].toString());
    EXPECT_EQ(text(u"headBatch"_s, app->find(u"secondHead"_s)),
              second["department_name"].toString() + u" : 2021 - 2025"_s);
    const QStringList figures = rows(u"figures"_s);
    ASSERT_EQ(figures.size(), 3);
    EXPECT_TRUE(figures[0].startsWith(u"CGPA: "_s + first["cgpa"].toString() + u" | "_s + second["cgpa"].toString()))
        << figures[0].toStdString();
    EXPECT_EQ(figures[2], u"Status: Passed | Passed (0)");
    const QStringList ranks = rows(u"ranks"_s);
    ASSERT_EQ(ranks.size(), 4);
    EXPECT_EQ(ranks[3], u"University: %1 of %2 | %3 of %4 (%5)"_s.arg(
                            first["cgparank_y"].toString(), displayText(first["total_students_y"]),
                            second["cgparank_y"].toString(), displayText(second["total_students_y"]),
                            first["cgparank_y"].toString().toInt() < second["cgparank_y"].toString().toInt() ? u"1"_s
                            : first["cgparank_y"].toString() == second["cgparank_y"].toString()              ? u"0"_s
                                                                                                             : u"2"_s));
    EXPECT_FALSE(rows(u"subjects"_s).isEmpty()) << "one batch, one department: the same subjects";
    EXPECT_FALSE(state()->property("firstLine").toList().isEmpty());
    EXPECT_FALSE(state()->property("secondLine").toList().isEmpty());
    EXPECT_TRUE(waitFor([&] { return stack::featureCounts(uid) == u"compare_students=1:"_s + passed; }))
        << stack::featureCounts(uid).toStdString();

    // Showing the same pair again does not count again.
    submit(tie);
    ASSERT_TRUE(bothShown());
    waitFor([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_EQ(stack::featureCounts(uid), u"compare_students=1:"_s + passed);
}

TEST_F(CompareStudentsFlow, BacklogsAndAnotherBatchReadAsDashesNeverZeros)
{
    ASSERT_TRUE(open(passed));
    submit(withBacklogs);
    ASSERT_TRUE(bothShown());
    EXPECT_TRUE(rows(u"figures"_s)[0].contains(u"| —"_s)) << "a student with backlogs has no CGPA to compare";
    for (const QString &rank : rows(u"ranks"_s))
        EXPECT_TRUE(rank.endsWith(u"| — (0)"_s)) << rank.toStdString();

    submit(lateral);
    ASSERT_TRUE(bothShown());
    EXPECT_EQ(text(u"headNumber"_s, app->find(u"secondHead"_s)), lateral);
    for (const QString &rank : rows(u"ranks"_s))
        EXPECT_TRUE(rank.endsWith(u"(0)"_s)) << "two batches are two rankings: " << rank.toStdString();
}

TEST_F(CompareStudentsFlow, ARefusedOrUnknownSecondNumberKeepsTheFirstColumn)
{
    ASSERT_TRUE(open(passed));
    ASSERT_TRUE(waitFor([&] { return state()->property("hasFirst").toBool(); }, std::chrono::seconds(20)));
    const struct {
        QString typed, notice;
    } cases[] = {
        {u"16012173300"_s, u"Error!|Enter a valid 12-digit Hall Ticket Number"_s},
        {u"160121733999"_s, u"Error!|Invalid Hall Ticket Number : 160121733999"_s},
        {u"16012173300A"_s, u"Error!|Invalid Hall Ticket Number : 16012173300A"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        submit(c.typed);
        EXPECT_EQ(notice(), c.notice);
        EXPECT_TRUE(state()->property("hasFirst").toBool());
        EXPECT_FALSE(state()->property("hasSecond").toBool());
        EXPECT_EQ(app->find(u"searchField"_s)->property("text").toString(), c.typed) << "the text stays to correct";
    }
    EXPECT_EQ(stack::featureCounts(uid), QString()) << "no pair shown, nothing counted";
}

TEST_F(CompareStudentsFlow, ACallThatFailsForOneStudentIsSaidAndTheOtherStays)
{
    const JsonValue first = await(stack::client().rpc(rpc::get_student_data(passed)));
    auto backend = std::make_shared<ScriptedBackend>();
    ScriptedBackend *script = backend.get();
    backend->answers[u"get_student_data"_s] = [script, first]() -> JsonValue {
        if (script->params.back()["htno_input"] != passed.toLongLong())
            throw BackendError(BackendError::Kind::Network, u"Connection refused"_s);
        return first;
    };
    app = std::make_unique<AppDriver>(backend);
    ASSERT_TRUE(open(passed));
    ASSERT_TRUE(waitFor([&] { return state()->property("hasFirst").toBool(); }));
    submit(tie);
    EXPECT_EQ(notice(), u"Couldn't load 160121733005|Check your connection and try again.");
    EXPECT_TRUE(waitFor([&] { return !state()->property("loading").toBool(); }));
    EXPECT_TRUE(state()->property("hasFirst").toBool());
    EXPECT_FALSE(state()->property("hasSecond").toBool());
    EXPECT_EQ(text(u"headName"_s, app->find(u"firstHead"_s)), first["Name"].toString());
    EXPECT_TRUE(rows(u"figures"_s)[0].endsWith(u"| — (0)"_s)) << rows(u"figures"_s)[0].toStdString();
}

TEST_F(CompareStudentsFlow, OpensFromAFoundRecordAndFromTheStudentsOwnResults)
{
    // A found record: "Compare" starts from that student.
    ASSERT_TRUE(app->start(destination::searchStudentScreen(true, passed, uid)));
    submit(tie);
    ASSERT_TRUE(waitFor([&] { return AppDriver::shown(app->find(u"foundRecordView"_s)); }, std::chrono::seconds(20)));
    app->click(app->find(u"compareButton"_s));
    ASSERT_TRUE(app->waitForPage(u"CompareStudents"_s));
    EXPECT_EQ(state()->property("firstNumber").toString(), tie);
    ASSERT_TRUE(waitFor([&] { return state()->property("hasFirst").toBool(); }, std::chrono::seconds(20)));

    // The student's own results: "Compare with…" starts from him.
    ASSERT_TRUE(app->start(destination::studentMainScreen(passed, QString())));
    QObject *main = nullptr;
    ASSERT_TRUE(waitFor(
        [&] {
            main = app->currentPage()->findChild<QObject *>(u"studentMainScreenState"_s);
            return main && main->property("ready").toBool();
        },
        std::chrono::seconds(20)));
    app->click(app->find(u"resultsTabButton"_s));
    QQuickItem *compare = nullptr;
    ASSERT_TRUE(waitFor([&] { return AppDriver::shown(compare = app->find(u"compareButton"_s)); }));
    app->click(compare);
    ASSERT_TRUE(app->waitForPage(u"CompareStudents"_s));
    EXPECT_EQ(state()->property("firstNumber").toString(), passed);
    submit(withBacklogs);
    ASSERT_TRUE(bothShown());
    const QString counted = u"compare_students=1:%1,search_htno=1:%1"_s.arg(passed);
    EXPECT_TRUE(waitFor([&] { return stack::featureCounts(uid) == counted; }))
        << stack::featureCounts(uid).toStdString();
}

TEST_F(CompareStudentsFlow, Screenshots)
{
    if (qEnvironmentVariableIsEmpty("TALLYRA_SCREENSHOT_DIR"))
        GTEST_SKIP() << "set TALLYRA_SCREENSHOT_DIR to a folder to take the screenshots";
    ASSERT_TRUE(open(passed));
    submit(tie);
    ASSERT_TRUE(bothShown());
    app->screenshotWholePage(u"compare_students"_s);
}

} // namespace
