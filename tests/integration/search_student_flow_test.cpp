// Searching students by hall ticket number in the real window against the local stack: fixture students'
// records with their ranks button, the invalid view for a wrong length, an unknown number and a number
// that is none, a search that succeeds after failed ones, and the "search_htno" counter that only a found
// record moves. With TALLYRA_SCREENSHOT_DIR set, every view is saved.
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

class SearchStudentFlow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(stack::env("TALLYRA_URL").isEmpty()) << "no local stack: $TALLYRA_STACK_DIR/stack.env";
        app = std::make_unique<AppDriver>(unowned(stack::client()));
        const QString email = stack::uniqueEmail("search");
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

    QQuickItem *openSearch(bool isStudent = true)
    {
        return app->start(destination::searchStudentScreen(isStudent, isStudent ? passed : QString(), uid));
    }

    QObject *screenState() const { return app->currentPage()->findChild<QObject *>(u"searchStudentScreenState"_s); }

    // Types the text into the search field as the user does and submits it; notices shown before are
    // dropped, so that the next one is this submission's.
    void submit(const QString &text) { app->submitText(u"searchField"_s, text); }

    // The notice on screen, once there is one: "title|message".
    QString notice() const { return app->shownNotice(); }

    QString text(const QString &name, QQuickItem *root = nullptr) const
    {
        QQuickItem *item = app->find(name, root);
        return item ? item->property("text").toString() : u"<no %1>"_s.arg(name);
    }
    QColor colour(const QString &name) const
    {
        QQuickItem *item = app->find(name);
        return item ? item->property("color").value<QColor>() : QColor();
    }
    bool shows(const QString &name) const { return AppDriver::shown(app->find(name)); }

    bool recordShown() const
    {
        return waitFor([&] { return shows(u"foundRecordView"_s) && !screenState()->property("loading").toBool(); },
                       std::chrono::seconds(20));
    }

    std::unique_ptr<AppDriver> app;
    QString uid;
};

TEST_F(SearchStudentFlow, TheScreenOpensOnThePromptAndAsksForANumber)
{
    ASSERT_TRUE(openSearch());
    EXPECT_EQ(text(u"pageTitle"_s), u"Search Results");
    EXPECT_TRUE(shows(u"searchPrompt"_s));
    EXPECT_FALSE(shows(u"invalidNumberView"_s));
    EXPECT_FALSE(shows(u"foundRecordView"_s));
    EXPECT_EQ(text(u"searchPrompt"_s), u"Enter a valid 12-digit Hall Ticket Number to search.");
    EXPECT_EQ(app->find(u"searchField"_s)->property("placeholderText").toString(), u"Search by Hall Ticket Number");
    EXPECT_EQ(notice(), u"Enter|A valid 12-digit Hall Ticket Number");
    EXPECT_EQ(app->notices().current().value(u"durationMs"_s).toInt(), 5000);
}

TEST_F(SearchStudentFlow, APassedStudentShowsHisRecordAndTheButtonOpensHisRanks)
{
    const JsonValue record = await(stack::client().rpc(rpc::get_student_data(passed)));
    ASSERT_TRUE(openSearch());
    submit(passed);
    ASSERT_TRUE(recordShown());
    EXPECT_EQ(text(u"recordName"_s), u"ANUMULA SAI PRIYA");
    EXPECT_EQ(colour(u"recordName"_s), QColor::fromRgba(palette::rosePink));
    EXPECT_EQ(text(u"recordCollege"_s), record["college_name"].toString());
    EXPECT_EQ(text(u"recordBatch"_s), record["department_name"].toString() + u" : 2021 - 2025"_s);
    EXPECT_TRUE(text(u"recordYear"_s).endsWith(u" Semester"_s)) << text(u"recordYear"_s).toStdString();
    EXPECT_EQ(text(u"recordNumber"_s), passed);
    EXPECT_EQ(text(u"recordPerformance"_s), u"Passed");
    EXPECT_EQ(colour(u"recordPerformance"_s), QColor::fromRgba(palette::accentGreen));
    EXPECT_EQ(text(u"standingFigure"_s), u"  "_s + record["cgpa"].toString() + u"  "_s);
    EXPECT_EQ(colour(u"standingFigure"_s), QColor::fromRgba(palette::accentGreen));
    EXPECT_EQ(text(u"standingCaption"_s), u"CGPA");
    EXPECT_EQ(app->find(u"searchSemesterList"_s)->property("count").toInt(), record["semester_data"].size());
    EXPECT_TRUE(waitFor([&] { return stack::featureCounts(uid) == u"search_htno=1:"_s + passed; }))
        << stack::featureCounts(uid).toStdString();

    app->click(app->find(u"standingButton"_s));
    QQuickItem *ranks = app->waitForPage(u"Ranks"_s);
    ASSERT_TRUE(ranks);
    EXPECT_EQ(text(u"rankBoxRank"_s, app->find(u"rankBox3"_s, ranks)), record["cgparank_y"].toString());
    app->click(app->find(u"backButton"_s, ranks));
    ASSERT_TRUE(app->waitForPage(u"SearchStudentScreen"_s));
    EXPECT_TRUE(shows(u"foundRecordView"_s)) << "the record stays while the ranks are open";

    app->click(app->find(u"semesterCard0"_s));
    QQuickItem *semester = app->waitForPage(u"Semesters"_s);
    ASSERT_TRUE(semester);
    EXPECT_EQ(text(u"pageTitle"_s, semester), u"Semester 1");
}

TEST_F(SearchStudentFlow, AFailedStudentShowsHisBacklogsAndTheButtonDoesNothing)
{
    ASSERT_TRUE(openSearch(false));
    submit(failed);
    ASSERT_TRUE(recordShown());
    EXPECT_EQ(colour(u"recordName"_s), QColor::fromRgba(palette::skyBlue));
    EXPECT_EQ(text(u"recordPerformance"_s), u"Failed");
    EXPECT_EQ(colour(u"recordPerformance"_s), QColor::fromRgba(palette::alertRed));
    EXPECT_EQ(text(u"standingFigure"_s), u"3");
    EXPECT_EQ(colour(u"standingFigure"_s), QColor::fromRgba(palette::alertRed));
    EXPECT_EQ(text(u"standingCaption"_s), u"Backlogs");
    app->click(app->find(u"standingButton"_s));
    waitFor([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_EQ(app->navigator().currentPage(), u"SearchStudentScreen") << "no ranks without CGPA ranks";
    // Somebody who is not a student counts without a hall ticket number.
    EXPECT_TRUE(waitFor([&] { return stack::featureCounts(uid) == u"search_htno=1:"_s; }))
        << stack::featureCounts(uid).toStdString();
}

TEST_F(SearchStudentFlow, RefusedAndUnknownNumbersShowTheInvalidViewUntilASearchFindsOne)
{
    ASSERT_TRUE(openSearch());
    const struct {
        QString typed, notice;
        const char *fillers;
    } cases[] = {
        {u""_s, u"Error!|Enter a valid 12-digit Hall Ticket Number"_s, "XXXXXXXXXXXX"},
        {u"16012173300"_s, u"Error!|Enter a valid 12-digit Hall Ticket Number"_s, "X"},
        {u"160121733999"_s, u"Error!|Invalid Hall Ticket Number : 160121733999"_s, ""},
        {u"16012173300A"_s, u"Error!|Invalid Hall Ticket Number 16012173300A"_s, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        submit(c.typed);
        ASSERT_TRUE(waitFor([&] { return shows(u"invalidNumberView"_s) && text(u"rejectedNumber"_s) == c.typed; }));
        EXPECT_EQ(notice(), c.notice);
        EXPECT_EQ(app->notices().current().value(u"durationMs"_s).toInt(), 3000);
        EXPECT_EQ(text(u"fillerLetters"_s), QString::fromLatin1(c.fillers));
        EXPECT_EQ(colour(u"rejectedNumber"_s), QColor::fromRgba(palette::alertRed));
        EXPECT_EQ(colour(u"fillerLetters"_s), QColor::fromRgba(palette::amber));
        EXPECT_EQ(text(u"invalidWord"_s), u"invalid!");
        EXPECT_FALSE(shows(u"foundRecordView"_s));
        EXPECT_EQ(app->find(u"searchField"_s)->property("text").toString(), c.typed) << "the text stays to correct";
    }
    EXPECT_EQ(stack::featureCounts(uid), QString()) << "nothing found, nothing counted";

    submit(passed);
    ASSERT_TRUE(recordShown());
    EXPECT_FALSE(shows(u"invalidNumberView"_s));
    EXPECT_TRUE(waitFor([&] { return stack::featureCounts(uid) == u"search_htno=1:"_s + passed; }))
        << stack::featureCounts(uid).toStdString();
}

TEST_F(SearchStudentFlow, Screenshots)
{
    if (qEnvironmentVariableIsEmpty("TALLYRA_SCREENSHOT_DIR"))
        GTEST_SKIP() << "set TALLYRA_SCREENSHOT_DIR to a folder to take the screenshots";
    ASSERT_TRUE(openSearch());
    ASSERT_EQ(notice(), u"Enter|A valid 12-digit Hall Ticket Number");
    app->screenshot(u"search_prompt"_s);
    submit(u"16012173300"_s);
    ASSERT_TRUE(waitFor([&] { return shows(u"invalidNumberView"_s); }));
    notice();
    app->screenshot(u"search_invalid"_s);
    for (const auto &[htno, tag] : {std::pair{passed, u"passed"_s}, std::pair{failed, u"failed"_s}}) {
        submit(htno);
        ASSERT_TRUE(recordShown());
        app->notices().clear();
        app->screenshot(u"search_record_"_s + tag);
    }
}

} // namespace
