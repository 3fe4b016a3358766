// The rows of the two-student comparison, from the records alone: figures with the better side, ranks of
// one batch or of two, the subjects in common (a subject sat twice, none in common, grades that are no
// grade), the SGPA lines past "X" and "NA", and a record that is missing.
#include "pages/compare_students/student_comparison.h"

#include <gtest/gtest.h>

using namespace tallyra;
using namespace tallyra::comparison;
using namespace Qt::Literals::StringLiterals;

namespace {

JsonValue json(const char *text)
{
    return JsonValue::parse(std::string_view(text));
}

const char *const passed = R"({"Htno":"160121733001","Name":"ANU","gender":"FEMALE","college_name":"KUCE",
    "department_name":"CSE","performance":"Passed","cgpa":"9.10","total_backlogs":"0",
    "cgparank_ycd":"4","cgparank_yc":"9","cgparank_yd":"12","cgparank_y":"40",
    "total_students_ycd":96,"total_students_yc":480,"total_students_yd":300,"total_students_y":1500,
    "semester_data":[
      {"semester":1,"sgpa":"9.00","subjects":[{"subcode":"MA101","name":"Maths I","grade":"A"},
                                               {"subcode":"PH102","name":"Physics","grade":"S"},
                                               {"subcode":"CS103","name":"C","grade":"B"}]},
      {"semester":2,"sgpa":"X","subjects":[{"subcode":"MA201","name":"Maths II","grade":"C"}]},
      {"semester":3,"sgpa":"9.20","subjects":[]}]})";

const char *const withBacklogs = R"({"Htno":"160121733002","Name":"RAVI","gender":"MALE","college_name":"KUCE",
    "department_name":"CSE","performance":"Failed","cgpa":"7.00","total_backlogs":"2",
    "cgparank_ycd":null,"cgparank_yc":null,"cgparank_yd":null,"cgparank_y":null,
    "semester_data":[
      {"semester":1,"sgpa":"7.50","subjects":[{"subcode":"MA101","name":"Maths I","grade":"F"},
                                               {"subcode":"PH102","name":"Physics","grade":"S"},
                                               {"subcode":"CS103","name":"C","grade":"Ab"}]},
      {"semester":2,"sgpa":"NA","subjects":[{"subcode":"MA201","name":"Maths II","grade":"?"}]},
      {"semester":3,"sgpa":8,"subjects":[{"subcode":"MA101","name":"Maths I","grade":"A"}]}]})";

const char *const otherBatch = R"({"Htno":"160122733301","Name":"LATERAL","gender":"MALE","college_name":"KUCE",
    "department_name":"ECE","performance":"Passed","cgpa":"9.50","total_backlogs":"0",
    "cgparank_ycd":"1","cgparank_yc":"1","cgparank_yd":"1","cgparank_y":"1",
    "total_students_ycd":60,"total_students_yc":400,"total_students_yd":200,"total_students_y":1400,
    "semester_data":[{"semester":3,"sgpa":"9.50","subjects":[{"subcode":"EC301","name":"Signals","grade":"S"}]}]})";

TEST(StudentComparison, FiguresMarkTheHigherCgpaAndFewerBacklogsAndNeverTheStatus)
{
    const QList<Row> rows = figureRows(json(passed), json(withBacklogs));
    const QList<Row> expected{
        // A student with backlogs has no CGPA, whatever the field holds: nothing to mark.
        {u"CGPA"_s, u"9.10"_s, notApplicable, Better::Neither},
        {u"Backlogs"_s, u"0"_s, u"2"_s, Better::First},
        {u"Status"_s, u"Passed"_s, u"Failed"_s, Better::Neither},
    };
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(figureRows(json(passed), json(otherBatch)).first().better, Better::Second);
}

TEST(StudentComparison, AMissingRecordReadsAsADashNeverAsZero)
{
    for (const Row &row : figureRows(json(passed), JsonValue()) + rankRows(json(passed), JsonValue())) {
        EXPECT_EQ(row.second, notApplicable) << row.label.toStdString();
        EXPECT_EQ(row.better, Better::Neither) << row.label.toStdString();
    }
    EXPECT_TRUE(subjectRows(json(passed), JsonValue()).isEmpty());
    EXPECT_EQ(student(JsonValue()).name, QString());
}

TEST(StudentComparison, RanksShowTheirTotalsAndAreMarkedOnlyAcrossOneBatchsUniversity)
{
    const QList<Row> unranked = rankRows(json(passed), json(withBacklogs));
    ASSERT_EQ(unranked.size(), 4);
    EXPECT_EQ(unranked[0], (Row{u"Department in college"_s, u"4 of 96"_s, notApplicable, Better::Neither}));
    EXPECT_EQ(unranked[3], (Row{u"University"_s, u"40 of 1500"_s, notApplicable, Better::Neither}));

    // Two batches are two rankings: nothing is marked.
    for (const Row &row : rankRows(json(passed), json(otherBatch)))
        EXPECT_EQ(row.better, Better::Neither) << row.label.toStdString();

    // One batch, two departments: only the whole university ranks both.
    JsonValue sameBatch = json(otherBatch);
    nlohmann::ordered_json moved = sameBatch.toNlohmann();
    moved["Htno"] = "160121735001";
    const QList<Row> rows = rankRows(json(passed), JsonValue::fromNlohmann(moved));
    EXPECT_EQ(rows[0].better, Better::Neither);
    EXPECT_EQ(rows[3].better, Better::Second);
}

TEST(StudentComparison, SubjectsInCommonCompareGradesWithTheLastSittingCounting)
{
    const QList<Row> rows = subjectRows(json(passed), json(withBacklogs));
    const QList<Row> expected{
        // MA101 was failed, then passed with an A in semester 3: the A counts, level with hers.
        {u"MA101 · Maths I"_s, u"A"_s, u"A"_s, Better::Neither},
        {u"PH102 · Physics"_s, u"S"_s, u"S"_s, Better::Neither},
        {u"CS103 · C"_s, u"B"_s, u"Ab"_s, Better::First},
        // "?" is no grade: shown as sent, never ranked.
        {u"MA201 · Maths II"_s, u"C"_s, u"?"_s, Better::Neither},
    };
    EXPECT_EQ(rows, expected);
    EXPECT_TRUE(subjectRows(json(passed), json(otherBatch)).isEmpty());
}

TEST(StudentComparison, SgpaLinesSkipSemestersWithoutAFigure)
{
    EXPECT_EQ(sgpaPoints(json(passed)), (QList<QPointF>{{1, 9.0}, {3, 9.2}}));
    EXPECT_EQ(sgpaPoints(json(withBacklogs)), (QList<QPointF>{{1, 7.5}, {3, 8.0}}));
    EXPECT_EQ(sgpaPoints(json(otherBatch)), (QList<QPointF>{{3, 9.5}}));
    EXPECT_TRUE(sgpaPoints(JsonValue()).isEmpty());
}

TEST(StudentComparison, HeadsNameTheStudentAndTheBatch)
{
    const Student head = student(json(otherBatch));
    EXPECT_EQ(head.name, u"LATERAL");
    EXPECT_TRUE(head.male);
    EXPECT_EQ(head.batch, u"ECE : 2022 - 2026");
    EXPECT_EQ(head.number, u"160122733301");
}

} // namespace
