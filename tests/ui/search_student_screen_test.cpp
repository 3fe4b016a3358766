// The search screen over a scripted backend, for what the local stack cannot be made to do on cue: a
// backend that does not answer, answers that come back out of order, and records the contract allows
// but the fixture students do not have (no CGPA, no college).
#include "app_driver.h"
#include "backend/backend_error.h"
#include "scripted_backend.h"

#include <gtest/gtest.h>

using namespace tallyra;
using namespace tallyra::test;
using namespace Qt::Literals::StringLiterals;

namespace {

const char *const record = R"({
  "Htno": "160121733001", "Name": "ANUMULA SAI PRIYA", "gender": "FEMALE", "college_name": "Vasavi College",
  "department_name": "CSE", "active_year": 4, "active_sem": 8, "performance": "Passed", "cgpa": "8.73",
  "total_backlogs": "0", "cgparank_y": "3", "cgparank_yc": "2", "cgparank_yd": "1", "cgparank_ycd": "1",
  "total_students_y": 480, "total_students_yc": 60, "total_students_yd": 96, "total_students_ycd": 12,
  "semester_data": [{"semester": 1, "sgpa": "8.25", "backlogs": "0", "subjects": []}]})";

// The record with some keys changed and some left out.
JsonValue recordWith(const nlohmann::ordered_json &changes, std::initializer_list<const char *> leftOut = {})
{
    nlohmann::ordered_json changed = nlohmann::ordered_json::parse(record);
    if (changes.is_object())
        changed.update(changes);
    for (const char *key : leftOut)
        changed.erase(key);
    return JsonValue::fromNlohmann(changed);
}

class SearchStudentScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        backend = std::make_shared<ScriptedBackend>();
        backend->answers[u"get_student_data"_s] = [] { return recordWith({}); };
        app = std::make_unique<AppDriver>(backend);
        ASSERT_TRUE(app->start(destination::searchStudentScreen(false, QString(), u"uid-1"_s)));
    }
    void TearDown() override { app.reset(); }

    void submit(const QString &text) { app->submitText(u"searchField"_s, text); }
    QString notice() const { return app->shownNotice(); }
    QString text(const QString &name) const
    {
        QQuickItem *item = app->find(name);
        return item ? item->property("text").toString() : u"<no %1>"_s.arg(name);
    }
    bool shows(const QString &name) const { return AppDriver::shown(app->find(name)); }

    std::shared_ptr<ScriptedBackend> backend;
    std::unique_ptr<AppDriver> app;
};

// A call that got no answer says so and changes nothing: the number was not judged.
TEST_F(SearchStudentScreen, ABackendThatDoesNotAnswerIsNotCalledAnInvalidNumber)
{
    backend->answers[u"get_student_data"_s] = []() -> JsonValue {
        throw BackendError(BackendError::Kind::Network, u"connection refused"_s);
    };
    submit(u"160121733002"_s);
    EXPECT_EQ(notice(), u"Couldn't search|Hall Ticket Number 160121733002 could not be looked up. Check your "
                        u"connection and try again."_s);
    EXPECT_TRUE(shows(u"searchPrompt"_s));
    EXPECT_FALSE(shows(u"invalidNumberView"_s));
    EXPECT_EQ(text(u"searchField"_s), u"160121733002"_s) << "the number stays as typed";

    // Over a found record, a failed search leaves the record.
    backend->answers[u"get_student_data"_s] = [] { return recordWith({}); };
    submit(u"160121733001"_s);
    ASSERT_TRUE(waitFor([&] { return shows(u"foundRecordView"_s); }));
    backend->answers[u"get_student_data"_s] = []() -> JsonValue {
        throw BackendError(BackendError::Kind::Http, u"server error"_s, 503);
    };
    submit(u"160121733002"_s);
    EXPECT_TRUE(notice().startsWith(u"Couldn't search|"_s));
    EXPECT_TRUE(shows(u"foundRecordView"_s));
    EXPECT_EQ(text(u"recordNumber"_s), u"160121733001"_s);
    app->screenshot(u"search_backend_down"_s);
}

TEST_F(SearchStudentScreen, OnlyTheLatestSearchsAnswerIsShown)
{
    // The first search's answer is held back until the second one's has been shown.
    int answered = 0;
    backend->answers[u"get_student_data"_s] = [&answered] {
        return ++answered == 1 ? recordWith({{"Name", "SECOND"}}) : recordWith({{"Name", "FIRST"}});
    };
    backend->heldCalls.insert(backend->calls.size());
    submit(u"160121733001"_s);
    ASSERT_TRUE(waitFor([&] { return backend->calls.contains(u"get_student_data"_s); }));
    submit(u"160121733002"_s);
    ASSERT_TRUE(waitFor([&] { return shows(u"foundRecordView"_s); }));
    EXPECT_EQ(text(u"recordName"_s), u"SECOND"_s);
    backend->heldCalls.clear();
    // The screen takes an answer in the same turn as the backend gives it.
    ASSERT_TRUE(waitFor([&] { return answered == 2; }));
    EXPECT_EQ(text(u"recordName"_s), u"SECOND"_s) << "an earlier search's late answer replaced the latest";
}

TEST_F(SearchStudentScreen, RecordsWithoutACgpaOrACollegeAreShown)
{
    const struct {
        const char *what;
        JsonValue answer;
        const char *standing;
        bool collegeLine;
    } cases[] = {
        {"no cgpa key", recordWith({}, {"cgpa"}), "  _.__  ", true},
        {"cgpa null", recordWith({{"cgpa", nullptr}}), "  _.__  ", true},
        {"no college", recordWith({{"college_name", nullptr}}), "  8.73  ", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const JsonValue answer = c.answer;
        backend->answers[u"get_student_data"_s] = [answer] { return answer; };
        submit(u"169921733001"_s);
        ASSERT_TRUE(waitFor([&] { return shows(u"foundRecordView"_s); }));
        EXPECT_FALSE(shows(u"invalidNumberView"_s));
        EXPECT_EQ(text(u"standingFigure"_s), QString::fromLatin1(c.standing));
        EXPECT_EQ(shows(u"recordCollege"_s), c.collegeLine);
        app->screenshot(u"search_record_"_s + QString::fromLatin1(c.what).replace(u' ', u'_'));
        // Back to the prompt for the next case.
        app->start(destination::searchStudentScreen(false, QString(), u"uid-1"_s));
    }
}

} // namespace
