// The SGPA and CGPA calculators in the real window against the local stack: a semester's courses or the
// completed semesters come from the curriculum, grades typed like a user give the gauge (and the chart),
// a missing entry gives the warning, a value out of range raises exactly one dialog whose "OK" clears the
// field, rows swipe away only after confirmation and only while four or more are left, and lateral
// entries weigh their first year as 2 and 0 credits. With TALLYRA_SCREENSHOT_DIR set, the views are saved.
#include "app_driver.h"
#include "backend/auth_client.h"
#include "backend/backend_client.h"
#include "stack_support.h"

#include <QQmlProperty>
#include <QTest>

#include <cmath>

using namespace tallyra;
using namespace tallyra::test;
using namespace Qt::Literals::StringLiterals;

namespace {

const QString student = u"160121733001"_s;
const QString lateral = u"160122733301"_s;

double twoDecimals(double value)
{
    return std::round(value * 100) / 100;
}

class CalculatorsFlow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(stack::env("TALLYRA_URL").isEmpty()) << "no local stack: $TALLYRA_STACK_DIR/stack.env";
        app = std::make_unique<AppDriver>(unowned(stack::client()));
        const QString email = stack::uniqueEmail("calculators");
        stack::createConfirmedUser(email, u"secret1"_s);
        await(stack::client().auth().signInWithPassword(email, u"secret1"_s));
    }

    void TearDown() override
    {
        app.reset();
        if (stack::client().auth().currentSession())
            await(stack::client().auth().signOut());
    }

    QObject *state(const char *name) const
    {
        return app->currentPage()->findChild<QObject *>(QString::fromLatin1(name));
    }

    // Opens a calculator and picks an entry of its dropdown once the semester count came.
    void openAndChoose(const Destination &destination, const char *dropdown, const QString &label)
    {
        ASSERT_TRUE(app->start(destination));
        QQuickItem *field = nullptr;
        ASSERT_TRUE(waitFor([&] { return AppDriver::shown(field = app->find(QString::fromLatin1(dropdown))); },
                            std::chrono::seconds(20)));
        app->choose(field, label);
    }

    // The list's row `index`, scrolled into view.
    QQuickItem *row(const char *list, int index)
    {
        QQuickItem *view = app->find(QString::fromLatin1(list));
        QMetaObject::invokeMethod(view, "positionViewAtIndex", Q_ARG(int, index), Q_ARG(int, 4 /* ListView.Contain */));
        QQuickItem *item = nullptr;
        QMetaObject::invokeMethod(view, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, item), Q_ARG(int, index));
        return item;
    }

    int rowCount(const char *list) const { return app->find(QString::fromLatin1(list))->property("count").toInt(); }

    // Types into a row's field like a user and submits it with the keyboard.
    void enter(QQuickItem *rowItem, const char *input, const QString &text)
    {
        QQuickItem *field = app->find(QString::fromLatin1(input), rowItem);
        ASSERT_TRUE(field);
        app->click(field);
        app->type(text);
        app->key(Qt::Key_Return);
    }

    // The row's dialogs of this name that are open.
    static int openDialogs(QQuickItem *rowItem, const char *name)
    {
        int open = 0;
        for (QObject *dialog : rowItem->findChildren<QObject *>(QString::fromLatin1(name)))
            open += dialog->property("visible").toBool() ? 1 : 0;
        return open;
    }

    // Drags a row from right to left over most of its width, as a finger swipes it away.
    void swipeAway(QQuickItem *rowItem)
    {
        const QPointF start = rowItem->mapToScene(QPointF(rowItem->width() * 0.6, rowItem->height() / 2));
        QTest::mousePress(app->window.get(), Qt::LeftButton, {}, start.toPoint());
        for (int step = 1; step <= 12; ++step)
            QTest::mouseMove(app->window.get(), (start - QPointF(rowItem->width() * 0.05 * step, 0)).toPoint(), 10);
        QTest::mouseRelease(app->window.get(), Qt::LeftButton, {},
                            (start - QPointF(rowItem->width() * 0.6, 0)).toPoint(), 10);
    }

    QString notice() const { return app->shownNotice(); }

    void press(const char *button)
    {
        app->notices().clear();
        app->click(app->find(QString::fromLatin1(button)));
    }

    bool shows(const char *name) const { return AppDriver::shown(app->find(QString::fromLatin1(name))); }

    std::unique_ptr<AppDriver> app;
};

TEST_F(CalculatorsFlow, TheSgpaOfASemestersCoursesFromTheGradesTyped)
{
    const JsonValue courses = await(stack::client().rpc(rpc::get_subjects_by_semester(1, u"21733"_s)));
    ASSERT_TRUE(courses.isObject());
    ASSERT_GE(courses.size(), 4);
    ASSERT_TRUE(app->start(destination::sgpaCalculator(student)));
    EXPECT_EQ(notice(), u"Select!|Semester to compute SGPA");
    openAndChoose(destination::sgpaCalculator(student), "semesterDropdown", u"Semester 1"_s);
    ASSERT_TRUE(waitFor([&] { return shows("courseSection") && rowCount("courseList") == courses.size(); },
                        std::chrono::seconds(20)));
    EXPECT_EQ(app->find(u"courseName"_s, row("courseList", 0))->property("text").toString(), courses.keyAt(0));

    press("calculateButton");
    EXPECT_EQ(notice(), u"Warning!|Provide valid grades for each subject.");
    EXPECT_FALSE(shows("gaugeCard"));

    double weighted = 0, credits = 0;
    for (int i = 0; i < courses.size(); ++i) {
        const int grade = 5 + i % 6;
        enter(row("courseList", i), "gradeInput", QString::number(grade));
        weighted += grade * courses.at(i).toDouble();
        credits += courses.at(i).toDouble();
    }
    press("calculateButton");
    EXPECT_EQ(notice(), u"Success!|SGPA Computed successfully");
    ASSERT_TRUE(waitFor([&] { return shows("gaugeCard"); }));
    EXPECT_DOUBLE_EQ(state("sgpaCalculatorState")->property("result").toDouble(), twoDecimals(weighted / credits));
    EXPECT_DOUBLE_EQ(app->find(u"gpaGauge"_s)->property("value").toDouble(), twoDecimals(weighted / credits));
    EXPECT_EQ(app->find(u"gpaGauge"_s)->property("caption").toString(), u"SGPA");
    app->find(u"courseList"_s)->setProperty("contentY", 0);
    app->screenshot(u"sgpa_calculator_result"_s);
}

TEST_F(CalculatorsFlow, AnEntryOutOfRangeRaisesOneDialogAndOkClearsTheField)
{
    openAndChoose(destination::sgpaCalculator(student), "semesterDropdown", u"Semester 1"_s);
    ASSERT_TRUE(waitFor([&] { return rowCount("courseList") >= 2; }, std::chrono::seconds(20)));
    // Submitted (and so leaving the field), or left for another field.
    for (const bool submitted : {true, false}) {
        SCOPED_TRACE(submitted ? "submitted" : "left");
        QQuickItem *first = row("courseList", 0);
        QQuickItem *field = app->find(u"gradeInput"_s, first);
        app->click(field);
        app->type(submitted ? u"11"_s : u"4"_s);
        if (submitted)
            app->key(Qt::Key_Return);
        else
            app->click(app->find(u"gradeInput"_s, row("courseList", 1)));
        ASSERT_TRUE(waitFor([&] { return openDialogs(first, "invalidInputDialog") == 1; }));
        waitFor([] { return false; }, std::chrono::milliseconds(300));
        EXPECT_EQ(openDialogs(first, "invalidInputDialog"), 1);
        EXPECT_EQ(openDialogs(row("courseList", 1), "invalidInputDialog"), 0);
        EXPECT_EQ(app->findInOverlay(u"invalidInputMessage"_s)
                      ->property("text")
                      .toString()
                      .remove(QRegularExpression(u"<[^>]*>"_s)),
                  u"Enter a number between 5 and 10");
        if (submitted)
            app->screenshot(u"sgpa_calculator_invalid_input"_s);
        app->click(app->findInOverlay(u"invalidInputOk"_s));
        ASSERT_TRUE(waitFor([&] { return openDialogs(first, "invalidInputDialog") == 0; }));
        EXPECT_EQ(field->property("text").toString(), QString());
    }
    // Nothing was entered: still nothing to compute.
    press("calculateButton");
    EXPECT_EQ(notice(), u"Warning!|Provide valid grades for each subject.");
}

TEST_F(CalculatorsFlow, RowsSwipeAwayAfterConfirmationWhileFourOrMoreAreLeft)
{
    openAndChoose(destination::sgpaCalculator(student), "semesterDropdown", u"Semester 1"_s);
    ASSERT_TRUE(waitFor([&] { return rowCount("courseList") >= 4; }, std::chrono::seconds(20)));

    QQuickItem *first = row("courseList", 0);
    const QString name = app->find(u"courseName"_s, first)->property("text").toString();
    const int before = rowCount("courseList");
    swipeAway(first);
    ASSERT_TRUE(waitFor([&] { return openDialogs(first, "removeDialog") == 1; }));
    EXPECT_EQ(
        app->findInOverlay(u"removeQuestion"_s)->property("text").toString().remove(QRegularExpression(u"<[^>]*>"_s)),
        u"Are you sure you want to remove "_s + name);
    app->screenshot(u"sgpa_calculator_remove"_s);
    app->click(app->findInOverlay(u"removeCancel"_s));
    ASSERT_TRUE(waitFor([&] { return openDialogs(first, "removeDialog") == 0; }));
    EXPECT_EQ(rowCount("courseList"), before) << "cancel keeps the row";
    ASSERT_TRUE(waitFor([&] { return QQmlProperty::read(first, u"swipe.position"_s).toReal() == 0; }));

    // The row put back can be swiped again, and "Remove" lets it go.
    QQuickItem *next = first;
    swipeAway(next);
    ASSERT_TRUE(waitFor([&] { return openDialogs(next, "removeDialog") == 1; }));
    app->notices().clear();
    app->click(app->findInOverlay(u"removeConfirm"_s));
    ASSERT_TRUE(waitFor([&] { return rowCount("courseList") == before - 1; }));
    EXPECT_EQ(notice(), u"Success|Removed : "_s + name);
    EXPECT_EQ(state("sgpaCalculatorState")->property("removable").toBool(), before - 1 >= 4);
}

TEST_F(CalculatorsFlow, TheCgpaOfTheCompletedSemestersWithGaugeAndChart)
{
    const JsonValue credits = await(stack::client().rpc(rpc::fetch_sem_credits(u"21733"_s, 3)));
    ASSERT_TRUE(credits.isObject());
    ASSERT_TRUE(app->start(destination::cgpaCalculator(student)));
    EXPECT_EQ(notice(), u"Select!|How many semesters completed?");
    openAndChoose(destination::cgpaCalculator(student), "countDropdown", u"3 done"_s);
    ASSERT_TRUE(
        waitFor([&] { return shows("semesterSection") && rowCount("semesterList") == 3; }, std::chrono::seconds(20)));

    press("calculateButton");
    EXPECT_EQ(notice(), u"Warning!|Provide valid SGPAs");

    // A third decimal empties the decimal field.
    QQuickItem *first = row("semesterList", 0);
    app->click(app->find(u"sgpaInput"_s, first));
    app->type(u"9.755"_s);
    EXPECT_EQ(app->find(u"sgpaInput"_s, first)->property("text").toString(), QString());

    const double sgpas[] = {8.5, 7.9, 9.0};
    double weighted = 0, total = 0;
    for (int i = 0; i < 3; ++i) {
        enter(row("semesterList", i), "sgpaInput", QString::number(sgpas[i], 'f', 2));
        const double weight = credits.value(QString::number(i + 1)).toDouble();
        weighted += sgpas[i] * weight;
        total += weight;
    }
    press("calculateButton");
    EXPECT_EQ(notice(), u"Success!|CGPA Computed successfully");
    ASSERT_TRUE(waitFor([&] { return shows("cgpaResult"); }));
    EXPECT_DOUBLE_EQ(state("cgpaCalculatorState")->property("result").toDouble(), twoDecimals(weighted / total));
    EXPECT_EQ(app->find(u"gpaGauge"_s)->property("caption").toString(), u"CGPA");
    QQuickItem *chart = app->find(u"gradeProgression"_s);
    EXPECT_EQ(chart->property("sgpaPoints").toList().size(), 3);
    EXPECT_DOUBLE_EQ(chart->property("cgpa").toDouble(), twoDecimals(weighted / total));
    app->screenshot(u"cgpa_calculator_result"_s);
    app->scrollIntoView(chart);
    app->screenshot(u"cgpa_calculator_chart"_s);

    // Back at the top, where the dropdown is.
    for (QQuickItem *up = chart->parentItem(); up; up = up->parentItem()) {
        if (up->inherits("QQuickFlickable"))
            up->setProperty("contentY", 0);
    }
    app->choose(app->find(u"countDropdown"_s), u"2 done"_s);
    ASSERT_TRUE(waitFor([&] { return rowCount("semesterList") == 2; }, std::chrono::seconds(20)));
    EXPECT_FALSE(shows("cgpaResult")) << "another count hides the gauge and the chart";
}

TEST_F(CalculatorsFlow, ALateralEntryWeighsHisFirstYearAsTwoAndZeroCredits)
{
    const JsonValue credits = await(stack::client().rpc(rpc::fetch_sem_credits(u"22733"_s, 3)));
    ASSERT_TRUE(credits.isObject());
    openAndChoose(destination::cgpaCalculator(lateral), "countDropdown", u"3 done"_s);
    ASSERT_TRUE(waitFor([&] { return rowCount("semesterList") == 3; }, std::chrono::seconds(20)));
    const double sgpas[] = {8, 9, 10};
    for (int i = 0; i < 3; ++i)
        enter(row("semesterList", i), "sgpaInput", QString::number(sgpas[i]));
    press("calculateButton");
    ASSERT_TRUE(waitFor([&] { return shows("cgpaResult"); }));
    const double third = credits.value("3").toDouble();
    EXPECT_DOUBLE_EQ(state("cgpaCalculatorState")->property("result").toDouble(),
                     twoDecimals((8 * 2 + 9 * 0 + 10 * third) / (2 + third)));
}

} // namespace
