// The filters' pure rules: a selection's procedure and parameters in each of the six families (the one
// place the analytics screens pick their procedure), the screens' starting selection, the tab's gpa status,
// and a filter sheet's working selection with its sections.
#include "core/json_value.h"
#include "widgets/filter_widget/filter_selection.h"
#include "widgets/filter_widget/filter_sheet_state.h"

#include <gtest/gtest.h>

using namespace tallyra;
using namespace tallyra::filters;
using Json = nlohmann::ordered_json;

namespace {

const QString college = QStringLiteral("Karvell University College of Engineering");
const QString department = QStringLiteral("CSE");

QVariantMap narrowed(bool toCollege, bool toDepartment)
{
    QVariantMap map = selection(QStringLiteral("2021"), toCollege ? college : wholeUniversity,
                                toDepartment ? department : allDepartments);
    map.insert(gpaStatusKey, QStringLiteral("Sem3"));
    map.insert(performanceStatusKey, QStringLiteral("Fail"));
    map.insert(semNumKey, QStringLiteral("Sem2"));
    return map;
}

struct RuleCase {
    Family family;
    bool toCollege, toDepartment;
    // Empty: "Invalid filter combination".
    const char *procedure;
    Json params;
};

const std::string clg = college.toStdString();

const RuleCase ruleCases[] = {
    {Family::CollegeRanking, false, false, "collegeranking_y", {{"year_input", "2021"}, {"gpa_status", "Sem3"}}},
    {Family::CollegeRanking,
     false,
     true,
     "collegeranking_yd",
     {{"year_input", "2021"}, {"dept_name", "CSE"}, {"gpa_status", "Sem3"}}},
    {Family::CollegeRanking, true, false, "", {}},
    {Family::CollegeRanking, true, true, "", {}},

    {Family::DepartmentRanking, false, false, "departmentranking_y", {{"year_input", "2021"}, {"gpa_status", "Sem3"}}},
    {Family::DepartmentRanking,
     true,
     false,
     "departmentranking_yc",
     {{"year_input", "2021"}, {"college_name_param", clg}, {"gpa_status", "Sem3"}}},
    {Family::DepartmentRanking, false, true, "", {}},
    {Family::DepartmentRanking, true, true, "", {}},

    {Family::StudentRanking,
     false,
     false,
     "studentranking_py",
     {{"performance_status", "Fail"}, {"year_input", "2021"}, {"gpa_status", "Sem3"}}},
    {Family::StudentRanking,
     true,
     false,
     "studentranking_pyc",
     {{"performance_status", "Fail"}, {"year_input", "2021"}, {"college_name_param", clg}, {"gpa_status", "Sem3"}}},
    {Family::StudentRanking,
     false,
     true,
     "studentranking_pyd",
     {{"performance_status", "Fail"},
      {"year_input", "2021"},
      {"department_name_param", "CSE"},
      {"gpa_status", "Sem3"}}},
    {Family::StudentRanking,
     true,
     true,
     "studentranking_pycd",
     {{"performance_status", "Fail"},
      {"year_input", "2021"},
      {"college_name_param", clg},
      {"department_name_param", "CSE"},
      {"gpa_status", "Sem3"}}},

    {Family::SubjectAnalytics, false, false, "subjectanalytics_y", {{"year_input", "2021"}, {"sem_status", "Sem2"}}},
    {Family::SubjectAnalytics,
     true,
     false,
     "subjectanalytics_yc",
     {{"year_input", "2021"}, {"college_name_param", clg}, {"sem_status", "Sem2"}}},
    {Family::SubjectAnalytics,
     false,
     true,
     "subjectanalytics_yd",
     {{"year_input", "2021"}, {"department_name_param", "CSE"}, {"sem_status", "Sem2"}}},
    {Family::SubjectAnalytics,
     true,
     true,
     "subjectanalytics_ycd",
     {{"year_input", "2021"}, {"college_name_param", clg}, {"department_name_param", "CSE"}, {"sem_status", "Sem2"}}},

    {Family::SemesterRanking, false, false, "semesterranking_y", {{"year_input", "2021"}}},
    {Family::SemesterRanking, true, false, "semesterranking_yc", {{"year_input", "2021"}, {"college_name_input", clg}}},
    {Family::SemesterRanking, false, true, "semesterranking_yd", {{"year_input", "2021"}, {"department_name", "CSE"}}},
    {Family::SemesterRanking,
     true,
     true,
     "semesterranking_ycd",
     {{"year_input", "2021"}, {"college_name_input", clg}, {"department_name", "CSE"}}},

    {Family::StudentBody, false, false, "studentbody_y", {{"year_input", "2021"}}},
    {Family::StudentBody, true, false, "studentbody_yc", {{"year_input", "2021"}, {"college_name_input", clg}}},
    {Family::StudentBody, false, true, "studentbody_yd", {{"year_input", "2021"}, {"department_name", "CSE"}}},
    {Family::StudentBody,
     true,
     true,
     "studentbody_ycd",
     {{"year_input", "2021"}, {"college_name_input", clg}, {"department_name", "CSE"}}},
};

} // namespace

TEST(ProcedureRule, EveryFamilyAndSelectionGivesItsProcedureWithTheFamilysParameterNames)
{
    for (const RuleCase &c : ruleCases) {
        SCOPED_TRACE(testing::Message() << int(c.family) << " college " << c.toCollege << " department "
                                        << c.toDepartment);
        const QVariantMap map = narrowed(c.toCollege, c.toDepartment);
        if (std::string(c.procedure).empty()) {
            EXPECT_FALSE(procedureFor(c.family, map).has_value()) << "the family has no procedure for it";
            continue;
        }
        const std::optional<RpcCall> call = procedureFor(c.family, map);
        ASSERT_TRUE(call.has_value());
        EXPECT_EQ(call->name.toStdString(), c.procedure);
        // Same names and values; the order of the parameters does not matter on the wire.
        EXPECT_EQ(nlohmann::json::parse(call->params.dump()), nlohmann::json::parse(c.params.dump()))
            << call->params.dump();
    }
}

TEST(ProcedureRule, OnlyTheSentinelsMeanNoFilter)
{
    // A college or department that merely resembles a sentinel narrows like any other.
    QVariantMap map = selection(QStringLiteral("2022"), QStringLiteral("ku"), QStringLiteral("ALL"));
    EXPECT_EQ(procedureFor(Family::StudentBody, map).value().name, QStringLiteral("studentbody_ycd"));
    map = selection(QStringLiteral("2022"), wholeUniversity, allDepartments);
    for (Family family : {Family::CollegeRanking, Family::DepartmentRanking, Family::SubjectAnalytics,
                          Family::SemesterRanking, Family::StudentBody})
        EXPECT_TRUE(procedureFor(family, map).value().name.endsWith(QStringLiteral("_y")));
    EXPECT_EQ(procedureFor(Family::StudentRanking, map).value().name, QStringLiteral("studentranking_py"));
}

TEST(ProcedureRule, ScreensStartFromTheHallTicketYearTheWholeUniversityAndEveryDepartment)
{
    EXPECT_EQ(initialSelection(QStringLiteral("160120733001")),
              selection(QStringLiteral("2020"), QStringLiteral("KU"), QStringLiteral("All")));
    EXPECT_EQ(initialSelection(QStringLiteral("160121733001")).value(yearKey), QStringLiteral("2021"));
    EXPECT_EQ(initialSelection(QStringLiteral("1601")).value(yearKey), QString());

    const QStringList statuses{"CGPA", "Sem1", "Sem2", "Sem3", "Sem4", "Sem5", "Sem6", "Sem7", "Sem8"};
    for (int tab = 0; tab < statuses.size(); ++tab)
        EXPECT_EQ(gpaStatusForTab(tab), statuses[tab]);
}

namespace {

// Keys out of alphabetical order: the lists must keep the backend's order.
const char *const yc = R"({"2023": ["Zenith College", "Apex Institute"], "2021": [], "2022": "no list"})";
const char *const yd = R"({"2023": ["MECH", "CSE"]})";
const char *const ycd = R"({
  "2023": {"Zenith College": {"MECH": 1, "CSE": 2}, "Apex Institute": {}},
  "2021": {},
  "2022": []
})";

struct Sheet {
    explicit Sheet(FilterSheetState::Kind kind, const char *breakdown = nullptr)
    {
        state.setKind(kind);
        if (breakdown)
            state.setBreakdown(JsonValue::parse(std::string_view(breakdown)));
    }
    FilterSheetState state;
};

} // namespace

TEST(FilterSheet, ChosenKindsOpenTheirSheet)
{
    using K = FilterSheetState;
    EXPECT_EQ(K::kindFor({"Year"}), K::Year);
    EXPECT_EQ(K::kindFor({"Year", "College"}), K::YearCollege);
    EXPECT_EQ(K::kindFor({"Year", "Department"}), K::YearDepartment);
    EXPECT_EQ(K::kindFor({"Year", "College", "Department"}), K::YearCollegeDepartment);
    EXPECT_EQ(K::kindFor({}), K::Year);
}

TEST(FilterSheet, EachSheetAppliesItsLevelsAndTheSentinelsForTheOthers)
{
    Sheet year(FilterSheetState::Year);
    EXPECT_FALSE(year.state.buttonsShown());
    year.state.chooseYear("2022");
    EXPECT_TRUE(year.state.buttonsShown());
    EXPECT_EQ(year.state.selection(), selection("2022", "KU", "All"));

    Sheet collegeSheet(FilterSheetState::YearCollege, yc);
    collegeSheet.state.chooseYear("2023");
    EXPECT_TRUE(collegeSheet.state.collegeSectionShown());
    EXPECT_EQ(collegeSheet.state.colleges(), (QStringList{"Zenith College", "Apex Institute"}));
    EXPECT_FALSE(collegeSheet.state.buttonsShown());
    collegeSheet.state.chooseCollege("Apex Institute");
    EXPECT_TRUE(collegeSheet.state.buttonsShown());
    EXPECT_EQ(collegeSheet.state.selection(), selection("2023", "Apex Institute", "All"));
    // Clearing the choice hides the buttons again.
    collegeSheet.state.chooseCollege("");
    EXPECT_FALSE(collegeSheet.state.buttonsShown());

    Sheet departmentSheet(FilterSheetState::YearDepartment, yd);
    departmentSheet.state.chooseYear("2023");
    EXPECT_EQ(departmentSheet.state.departments(), (QStringList{"MECH", "CSE"}));
    departmentSheet.state.chooseDepartment("CSE");
    EXPECT_EQ(departmentSheet.state.selection(), selection("2023", "KU", "CSE"));

    Sheet both(FilterSheetState::YearCollegeDepartment, ycd);
    both.state.chooseYear("2023");
    both.state.chooseCollege("Zenith College");
    EXPECT_TRUE(both.state.departmentSectionShown());
    EXPECT_EQ(both.state.departments(), (QStringList{"MECH", "CSE"}));
    EXPECT_FALSE(both.state.buttonsShown());
    both.state.chooseDepartment("MECH");
    EXPECT_TRUE(both.state.buttonsShown());
    EXPECT_EQ(both.state.selection(), selection("2023", "Zenith College", "MECH"));
}

TEST(FilterSheet, AChoiceClearsEveryLevelBelowItAndResetClearsAll)
{
    Sheet sheet(FilterSheetState::YearCollegeDepartment, ycd);
    sheet.state.chooseYear("2023");
    sheet.state.chooseCollege("Zenith College");
    sheet.state.chooseDepartment("CSE");
    const int departmentGeneration = sheet.state.departmentGeneration();

    sheet.state.chooseYear("2023");
    EXPECT_EQ(sheet.state.college(), QString());
    EXPECT_EQ(sheet.state.department(), QString());
    EXPECT_TRUE(sheet.state.collegeSectionShown());
    EXPECT_FALSE(sheet.state.departmentSectionShown());
    EXPECT_FALSE(sheet.state.buttonsShown());
    EXPECT_GT(sheet.state.departmentGeneration(), departmentGeneration) << "the old department stays chosen";

    sheet.state.chooseCollege("Zenith College");
    sheet.state.chooseDepartment("CSE");
    sheet.state.chooseCollege("Apex Institute");
    EXPECT_EQ(sheet.state.department(), QString());
    EXPECT_TRUE(sheet.state.departmentSectionShown()) << "shown at once, with its placeholder bar";
    EXPECT_TRUE(sheet.state.departments().isEmpty());
    EXPECT_FALSE(sheet.state.buttonsShown());

    const int yearGeneration = sheet.state.yearGeneration();
    sheet.state.reset();
    EXPECT_EQ(sheet.state.selection(), selection("", "", ""));
    EXPECT_FALSE(sheet.state.collegeSectionShown());
    EXPECT_FALSE(sheet.state.departmentSectionShown());
    EXPECT_FALSE(sheet.state.buttonsShown());
    EXPECT_GT(sheet.state.yearGeneration(), yearGeneration);
}

TEST(FilterSheet, ALookupThatFailsLeavesTheLevelBelowHidden)
{
    const struct {
        FilterSheetState::Kind kind;
        const char *breakdown; // null: no breakdown came
        const char *year;
        bool sectionShown;
    } cases[] = {
        {FilterSheetState::YearCollege, yc, "2021", true}, // an empty list: the placeholder bar
        {FilterSheetState::YearCollege, yc, "2022", false},
        {FilterSheetState::YearCollege, yc, "1999", false},
        {FilterSheetState::YearCollege, nullptr, "2023", false},
        {FilterSheetState::YearCollege, ycd, "2023", false}, // another kind's breakdown
        {FilterSheetState::YearDepartment, yc, "2022", false},
        {FilterSheetState::YearCollegeDepartment, ycd, "2021", true},
        {FilterSheetState::YearCollegeDepartment, ycd, "2022", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.year);
        Sheet sheet(c.kind, c.breakdown);
        sheet.state.chooseYear(QString::fromLatin1(c.year));
        const bool shown = c.kind == FilterSheetState::YearDepartment ? sheet.state.departmentSectionShown()
                                                                      : sheet.state.collegeSectionShown();
        EXPECT_EQ(shown, c.sectionShown);
        EXPECT_FALSE(sheet.state.buttonsShown());
    }
}
