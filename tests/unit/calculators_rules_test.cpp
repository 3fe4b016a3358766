// The calculators' arithmetic and their fields' rules: the credit-weighted mean to two decimals (only
// entered values count), the rounding of ties, the SGPA a target CGPA needs, the lateral-entry credits, what
// the grade fields keep of an edit and which values they accept; and which search answers are records.
#include "pages/calculators/calculator_state.h"
#include "pages/calculators/gpa_calculation.h"
#include "pages/search_students_result/search_student_screen_state.h"
#include "widgets/single_number_input/grade_entry.h"

#include <gtest/gtest.h>

#include <limits>

using namespace tallyra;
using namespace Qt::Literals::StringLiterals;

namespace {

using Rows = std::vector<gpa::Row>;

TEST(GpaCalculation, TheCreditWeightedMeanOfEnteredValuesOnly)
{
    const struct {
        const char *what;
        Rows rows;
        std::optional<double> mean;
    } cases[] = {
        {"three courses", {{3, 9}, {3, 8}, {4, 10}}, 9.1},
        {"three semesters", {{20, 8.5}, {22, 7.9}, {24, 9.0}}, 8.48},
        {"one course", {{4, 7}}, 7.0},
        // Entries 3, 3, 4 sum to the credits 10: their mean, not "nothing to compute".
        {"entries that sum to the credit total", {{3, 5}, {3, 5}, {4, 10}}, 7.0},
        {"entries equal to the credits", {{5, 5}, {10, 10}}, 8.33},
        {"a course without an entry", {{3, 9}, {3, std::nullopt}, {4, 10}}, std::nullopt},
        {"no entry at all", {{3, std::nullopt}, {4, std::nullopt}}, std::nullopt},
        {"no rows", {}, std::nullopt},
        {"credits adding up to 0", {{0, 9}, {0, 8}}, std::nullopt},
        {"a row weighing 0 counts for nothing", {{2, 9}, {0, 5}, {20, 8}}, 8.09},
    };
    for (const auto &c : cases) {
        const std::optional<double> mean = gpa::weightedMean(c.rows);
        ASSERT_EQ(mean.has_value(), c.mean.has_value()) << c.what;
        if (mean)
            EXPECT_DOUBLE_EQ(*mean, *c.mean) << c.what;
    }
}

TEST(GpaCalculation, TwoDecimalsFromTheExactValueWithTiesUp)
{
    const struct {
        double value, rounded;
    } cases[] = {
        {8.125, 8.13}, // an exact tie goes up (printf would give 8.12)
        {8.375, 8.38}, // and again
        {9.0, 9.0},         {8.4818181818, 8.48}, {7.994999, 7.99},
        {7.995000001, 8.0}, {9.999, 10.0},        {1.005, 1.0}, // the double below 1.005: not a tie
        {0.0, 0.0},         {-8.125, -8.13},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(gpa::roundHalfUpToTwoDecimals(c.value), c.rounded) << c.value;
}

TEST(GpaCalculation, TheSgpaEachRemainingSemesterNeedsForATarget)
{
    using Kind = gpa::TargetOutcome::Kind;
    const auto done = [](std::initializer_list<std::pair<double, double>> semesters) {
        Rows rows;
        for (const auto &[sgpa, credits] : semesters)
            rows.push_back({credits, sgpa});
        return rows;
    };
    const struct {
        const char *what;
        Rows completed;
        std::vector<double> left;
        double target;
        gpa::TargetOutcome expected;
        const char *text;
    } cases[] = {
        {"two of four done",
         done({{7.5, 20}, {8.0, 20}}),
         {20, 20},
         8.0,
         {Kind::Needed, 8.25},
         "SGPA 8.25 needed in each remaining semester"},
        {"credits that do not divide evenly round up, never down",
         done({{7.0, 21}}),
         {22, 23},
         8.0,
         {Kind::Needed, 8.47},
         "SGPA 8.47 needed in each remaining semester"},
        {"one semester left",
         done({{8.0, 20}, {8.0, 20}, {8.0, 20}}),
         {20},
         8.5,
         {Kind::Needed, 10.0},
         "SGPA 10.00 needed in each remaining semester"},
        {"unreachable",
         done({{6.0, 20}, {6.0, 20}}),
         {20, 20},
         9.0,
         {Kind::NotReachable, 8.0},
         "Not reachable: even 10.0 in every remaining semester gives 8.00"},
        {"target already passed",
         done({{9.0, 20}, {8.8, 20}}),
         {20, 20},
         8.0,
         {Kind::AlreadyReached, 7.1},
         "Already reached: keep SGPA 7.10 in each remaining semester to stay there"},
        {"no semester left, reached", done({{8.0, 20}}), {}, 8.0, {Kind::AlreadyReached, 0, false}, "Already reached"},
        {"no semester left, short of it",
         done({{7.856, 20}}),
         {},
         8.0,
         {Kind::NotReachable, 7.85, false},
         "Not reachable: no semester is left, and the CGPA stays 7.85"},
        // A lateral entry's first year weighs 2 and 0 credits.
        {"lateral entry",
         done({{9.0, 2}, {9.0, 0}, {8.0, 24}}),
         {24, 24, 24, 24, 24},
         8.5,
         {Kind::Needed, 8.6},
         "SGPA 8.60 needed in each remaining semester"},
        {"nothing done yet", {}, {20, 20}, 7.5, {Kind::Needed, 7.5}, "SGPA 7.50 needed in each remaining semester"},
    };
    for (const auto &c : cases) {
        const std::optional<gpa::TargetOutcome> outcome = gpa::sgpaForTarget(c.completed, c.left, c.target);
        ASSERT_TRUE(outcome) << c.what;
        EXPECT_EQ(outcome->kind, c.expected.kind) << c.what;
        EXPECT_DOUBLE_EQ(outcome->sgpa, c.expected.sgpa) << c.what;
        EXPECT_EQ(outcome->semestersLeft, c.expected.semestersLeft) << c.what;
        EXPECT_EQ(outcome->text(), QString::fromUtf8(c.text)) << c.what;
    }
    // Nothing to work from: a semester without its SGPA, no credits, or a target no CGPA can have.
    EXPECT_FALSE(gpa::sgpaForTarget({{20, std::nullopt}}, {20}, 8.0));
    EXPECT_FALSE(gpa::sgpaForTarget({}, {}, 8.0));
    for (double target : {0.0, -1.0, 10.5, std::nan("")})
        EXPECT_FALSE(gpa::sgpaForTarget(done({{8.0, 20}}), {20}, target)) << target;
}

TEST(GpaCalculation, LateralEntriesWeighTheirFirstYearAsTwoAndZeroCredits)
{
    const nlohmann::ordered_json three = {{"1", 20}, {"2", 22}, {"3", "24"}};
    const struct {
        const char *htno;
        nlohmann::ordered_json credits;
        int completed;
        nlohmann::ordered_json expected;
    } cases[] = {
        {"160122733301", three, 3, {{"1", "2"}, {"2", "0"}, {"3", "24"}}},
        {"160122733301", {{"1", 20}}, 1, {{"1", "2"}}},
        {"160122733300", {{"1", 20}, {"2", 22}}, 2, {{"1", "2"}, {"2", "0"}}},
        {"160122733299", three, 3, three},
        {"160122733001", three, 3, three},
        // Missing entries are added at the end; a number that is not one changes nothing.
        {"160122733301", {{"3", 24}}, 3, {{"3", 24}, {"1", "2"}, {"2", "0"}}},
        {"16012273330A", three, 3, three},
    };
    for (const auto &c : cases) {
        const nlohmann::ordered_json adjusted =
            gpa::lateralEntryCredits(c.credits, QString::fromLatin1(c.htno), c.completed);
        EXPECT_EQ(adjusted, c.expected) << c.htno << " " << c.completed;
        EXPECT_EQ(adjusted.dump(), c.expected.dump()) << "key order, " << c.htno;
    }
}

TEST(GradeEntry, FieldsKeepDigitsAndAtMostTwoDecimals)
{
    const struct {
        const char *typed, *whole, *decimal;
    } cases[] = {
        {"9", "9", "9"},          {"10", "10", "10"},        {"105", "10", "105"}, {"9a", "9", ""},
        {"9.75", "97", "9.75"},   {"9.755", "97", ""},       // a third decimal empties the decimal field
        {"10.00", "10", "10.00"}, {"10.001", "10", "10.00"}, // five characters first, then the pattern
        {".5", "5", ""},          {"9.", "9", "9."},         {"", "", ""},         {"-9", "9", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(grade_entry::filterWhole(QString::fromLatin1(c.typed)), QString::fromLatin1(c.whole)) << c.typed;
        EXPECT_EQ(grade_entry::filterDecimal(QString::fromLatin1(c.typed)), QString::fromLatin1(c.decimal)) << c.typed;
    }
}

TEST(GradeEntry, OnlyFiveToTenIsAccepted)
{
    const struct {
        const char *text;
        std::optional<int> whole;
        std::optional<double> decimal;
    } cases[] = {
        {"5", 5, 5.0},
        {"10", 10, 10.0},
        {"4", std::nullopt, std::nullopt},
        {"11", std::nullopt, std::nullopt},
        {"9.75", std::nullopt, 9.75},
        {"10.00", std::nullopt, 10.0},
        {"10.01", std::nullopt, std::nullopt},
        {"4.99", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"9.", std::nullopt, 9.0},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(grade_entry::readWhole(QString::fromLatin1(c.text)), c.whole) << c.text;
        EXPECT_EQ(grade_entry::readDecimal(QString::fromLatin1(c.text)), c.decimal) << c.text;
    }
}

TEST(SemesterChoices, TheBackendsCountWithinTheBoundOfADegree)
{
    const struct {
        qint64 count;
        int offered;
    } cases[] = {
        {0, 0},   {-3, 0},  {1, 1},   {8, 8},
        {10, 10}, {12, 12}, {13, 12}, {std::numeric_limits<qint64>::max(), CalculatorState::maxSemesterChoices}};
    for (const auto &c : cases)
        EXPECT_EQ(CalculatorState::choiceCount(c.count), c.offered) << c.count;
}

TEST(SearchAnswer, OnlyAnObjectWithEveryKeyTheScreenReadsIsARecord)
{
    const char *const withoutCgpa = R"({"Htno":"160121733001","Name":"A","gender":"MALE","college_name":null,
        "department_name":"CSE","active_year":2,"active_sem":4,"performance":"Failed",
        "total_backlogs":"3","cgparank_ycd":null,"cgparank_yc":null,"cgparank_yd":null,"cgparank_y":null,
        "total_students_ycd":12,"total_students_yc":60,"total_students_yd":96,"total_students_y":480,
        "semester_data":[]})";
    nlohmann::ordered_json record = nlohmann::ordered_json::parse(withoutCgpa);
    // A record may leave out its CGPA, or send it as null or as text.
    for (const nlohmann::ordered_json &cgpa : {nlohmann::ordered_json(), nlohmann::ordered_json("8.1")}) {
        EXPECT_TRUE(SearchStudentScreenState::isRecord(JsonValue::fromNlohmann(record))) << record.dump();
        record["cgpa"] = cgpa;
    }
    EXPECT_TRUE(SearchStudentScreenState::isRecord(JsonValue::fromNlohmann(record))) << record.dump();
    for (const char *answer : {"{}", "null", "[]", "42", R"("160121733001")", R"({"Htno":"160121733001"})"})
        EXPECT_FALSE(SearchStudentScreenState::isRecord(JsonValue::parse(std::string_view(answer)))) << answer;
    record.erase("semester_data");
    EXPECT_FALSE(SearchStudentScreenState::isRecord(JsonValue::fromNlohmann(record))) << "no semesters";
}

TEST(SearchAnswer, TheRanksPageGetsTheFourCgpaRanksWithTheirGroupSizes)
{
    const JsonValue record = JsonValue::parse(std::string_view(R"({"cgparank_ycd":"1","cgparank_yc":"2",
        "cgparank_yd":"3","cgparank_y":"4","total_students_ycd":12,"total_students_yc":60,"total_students_yd":96,
        "total_students_y":480,"department_name":"CSE","college_name":"Vasavi College"})"));
    const QVariantMap expected{{u"clg_dep"_s, u"1"_s},      {u"clg"_s, u"2"_s},
                               {u"dep"_s, u"3"_s},          {u"year"_s, u"4"_s},
                               {u"clg_dep_tot"_s, u"12"_s}, {u"clg_tot"_s, u"60"_s},
                               {u"dep_tot"_s, u"96"_s},     {u"year_tot"_s, u"480"_s},
                               {u"dep_name"_s, u"CSE"_s},   {u"clg_name"_s, u"Vasavi College"_s}};
    EXPECT_EQ(SearchStudentScreenState::ranksInput(record), expected);
}

} // namespace
