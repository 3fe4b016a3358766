// The SGPA and CGPA calculators over a scripted backend, for what the curriculum of the local stack
// cannot show: semester counts of 0 and beyond any degree, a new choice whose courses do not come,
// credits that are no number, and the grade fields' entries as the calculation sees them.
#include "app_driver.h"
#include "backend/backend_error.h"
#include "scripted_backend.h"

#include <gtest/gtest.h>

using namespace tallyra;
using namespace tallyra::test;
using namespace Qt::Literals::StringLiterals;

namespace {

JsonValue json(const char *text)
{
    return JsonValue::parse(std::string_view(text));
}

const QString student = u"160121733001"_s;

class CalculatorScreens : public ::testing::Test {
protected:
    void SetUp() override
    {
        backend = std::make_shared<ScriptedBackend>();
        backend->answers[u"semester_done_count"_s] = [] { return json("4"); };
        backend->answers[u"get_subjects_by_semester"_s] = [] {
            return json(R"({"Mathematics I": 4, "Physics": 3, "Chemistry": 3})");
        };
        app = std::make_unique<AppDriver>(backend);
    }
    void TearDown() override { app.reset(); }

    QObject *state() const { return app->currentPage()->findChild<QObject *>(u"sgpaCalculatorState"_s); }

    void openSgpa()
    {
        ASSERT_TRUE(app->start(destination::sgpaCalculator(student)));
        ASSERT_TRUE(waitFor([&] { return AppDriver::shown(app->find(u"semesterDropdown"_s)); }));
    }

    void choose(const QString &label) { app->choose(app->find(u"semesterDropdown"_s), label); }

    QQuickItem *field(int row)
    {
        QQuickItem *list = app->find(u"courseList"_s);
        QQuickItem *item = nullptr;
        waitFor([&] {
            QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, item), Q_ARG(int, row));
            return item != nullptr;
        });
        return item ? app->find(u"gradeInput"_s, item) : nullptr;
    }

    // Types into a row's field like a user; Return submits it, otherwise the text is left as typed.
    void type(int row, const QString &text, bool submit = true)
    {
        QQuickItem *input = field(row);
        ASSERT_TRUE(input);
        app->click(input);
        app->type(text);
        if (submit)
            app->key(Qt::Key_Return);
    }

    QString calculate()
    {
        app->notices().clear();
        app->click(app->find(u"calculateButton"_s));
        waitFor([&] { return app->notices().showing(); });
        const QVariantMap current = app->notices().current();
        return current.value(u"title"_s).toString() + u'|' + current.value(u"message"_s).toString();
    }

    bool shows(const char *name) const { return AppDriver::shown(app->find(QString::fromLatin1(name))); }

    std::shared_ptr<ScriptedBackend> backend;
    std::unique_ptr<AppDriver> app;
};

TEST_F(CalculatorScreens, TheDropdownOffersTheSemestersTheBackendCountsWithinABound)
{
    const struct {
        const char *count;
        int offered;
    } cases[] = {{"0", 0}, {"-2", 0}, {"1", 1}, {"10", 10}, {"400", 12}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.count);
        const char *count = c.count;
        backend->answers[u"semester_done_count"_s] = [count] { return json(count); };
        backend->calls.clear();
        ASSERT_TRUE(app->start(destination::sgpaCalculator(student)));
        ASSERT_TRUE(waitFor([&] { return backend->calls.contains(u"semester_done_count"_s); }));
        ASSERT_TRUE(waitFor([&] { return !state()->property("loading").toBool(); })) << "the count never came";
        EXPECT_EQ(state()->property("choices").toList().size(), c.offered);
        // Without a semester to offer, the placeholder bar stays.
        EXPECT_EQ(shows("semesterDropdown"), c.offered > 0);
    }
}

TEST_F(CalculatorScreens, ANewSemesterClearsTheSgpaAndTheCoursesAtOnce)
{
    openSgpa();
    choose(u"Semester 1"_s);
    ASSERT_TRUE(waitFor([&] { return shows("courseSection"); }));
    type(0, u"9"_s);
    type(1, u"8"_s);
    type(2, u"10"_s);
    EXPECT_EQ(calculate(), u"Success!|SGPA Computed successfully"_s);
    EXPECT_EQ(state()->property("result").toDouble(), 9.0);
    ASSERT_TRUE(shows("gaugeCard"));

    // The second semester's courses do not come: nothing of the first stays under the new choice.
    backend->answers[u"get_subjects_by_semester"_s] = []() -> JsonValue {
        throw BackendError(BackendError::Kind::Network, u"refused"_s);
    };
    choose(u"Semester 2"_s);
    EXPECT_EQ(state()->property("result").toDouble(), 0.0);
    EXPECT_FALSE(shows("gaugeCard"));
    EXPECT_FALSE(shows("courseSection"));
    ASSERT_TRUE(waitFor([&] { return backend->calls.count(u"get_subjects_by_semester"_s) == 2; }));
    EXPECT_TRUE(state()->property("rows").toStringList().isEmpty());
}

TEST_F(CalculatorScreens, OkOnTheInvalidEntryDialogClearsTheEntryAndTheRowIsMarked)
{
    openSgpa();
    choose(u"Semester 1"_s);
    ASSERT_TRUE(waitFor([&] { return shows("courseSection"); }));
    type(0, u"9"_s);
    type(1, u"8"_s);
    type(2, u"10"_s);
    // 9 becomes 11: refused, and "OK" empties the field and its entry alike.
    QQuickItem *first = field(0);
    first->setProperty("text", QString());
    type(0, u"11"_s);
    QQuickItem *ok = nullptr;
    ASSERT_TRUE(waitFor([&] { return (ok = app->findInOverlay(u"invalidInputOk"_s)) && AppDriver::shown(ok); }));
    app->click(ok);
    ASSERT_TRUE(waitFor([&] { return !first->property("dialogOpen").toBool(); }));
    EXPECT_EQ(first->property("text").toString(), QString());

    EXPECT_EQ(calculate(), u"Warning!|Provide valid grades for each subject."_s);
    EXPECT_EQ(state()->property("result").toDouble(), 0.0);
    EXPECT_EQ(state()->property("unfilledRows").toStringList(), QStringList{u"Mathematics I"_s});
    EXPECT_TRUE(first->property("missing").toBool());
    EXPECT_FALSE(field(1)->property("missing").toBool());
    app->screenshot(u"sgpa_unfilled_row"_s);

    // The grade typed and "Calculate" pressed straight away, without Return: the field's value counts.
    type(0, u"7"_s, false);
    EXPECT_EQ(calculate(), u"Success!|SGPA Computed successfully"_s);
    EXPECT_EQ(state()->property("result").toDouble(), 8.2); // (28 + 24 + 30) / 10
    EXPECT_FALSE(first->property("missing").toBool());
    app->screenshotWholePage(u"sgpa_gauge"_s);
}

TEST_F(CalculatorScreens, CreditsThatAreNoNumberSayTheCalculationFailed)
{
    backend->answers[u"get_subjects_by_semester"_s] = [] {
        return json(R"({"Mathematics I": 4, "Physics": "three"})");
    };
    openSgpa();
    choose(u"Semester 1"_s);
    ASSERT_TRUE(waitFor([&] { return shows("courseSection"); }));
    type(0, u"9"_s);
    type(1, u"8"_s);
    EXPECT_EQ(calculate(), u"Error!|The credits of Physics are not a number: \"three\""_s);
    EXPECT_EQ(app->notices().current().value(u"durationMs"_s).toInt(), 3000);
    EXPECT_FALSE(shows("gaugeCard"));
}

} // namespace
