// The student dashboard's pure rules: the record's derived maps, the identity texts, and the colours and
// texts of the profile's figures, the semester and subject cards and the rank boxes.
#include "core/hall_ticket_text.h"
#include "pages/results_page/semester_card.h"
#include "pages/semesters/subject_card.h"
#include "pages/student_main_page/student_record.h"
#include "pages/subjects/grade_distribution.h"
#include "widgets/profile_detailes/profile_identity.h"
#include "widgets/profile_stats/profile_figures.h"
#include "widgets/rank_scopes/scope_rank.h"

#include "config/theme/palette.h"

#include <gtest/gtest.h>

using namespace tallyra;
using namespace Qt::Literals::StringLiterals;

namespace {

JsonValue json(const char *text)
{
    return JsonValue::parse(std::string_view(text));
}

QColor colour(QRgb rgb)
{
    return QColor::fromRgba(rgb);
}

TEST(StudentRecord, ProfileAndResultsAreCopiesWithTheirOwnFields)
{
    const JsonValue record = json(R"({"Htno":"160121733001","Name":"A","gender":"FEMALE","active_year":4,
        "active_sem":8,"department_name":"CSE","total_credits":"160","credits_earned":"160","total_backlogs":"0",
        "semester_data":[{"semester":1,"sgpa":"8.25","backlogs":"0"},{"semester":"2","sgpa":"X","backlogs":"1"}]})");
    const StudentRecord derived = StudentRecord::derive(record);

    EXPECT_EQ(derived.record, record);
    EXPECT_FALSE(derived.profile.contains("semester_data"));
    EXPECT_EQ(derived.profile.value("sgpa_semester_data"), json(R"({"1":"8.25","2":"X"})"));
    EXPECT_EQ(derived.profile.value("backlog_semester_data"), json(R"({"1":"0","2":"1"})"));
    EXPECT_EQ(derived.profile.value("total_credits"), json(R"("160")"));

    for (const char *removed : {"total_credits", "credits_earned", "total_backlogs"})
        EXPECT_FALSE(derived.results.contains(removed)) << removed;
    EXPECT_EQ(derived.results.value("semester_data"), record.value("semester_data"));
    EXPECT_EQ(derived.results.value("Name"), json(R"("A")"));

    EXPECT_EQ(derived.name, u"A");
    EXPECT_EQ(derived.activeYear, u"4");
    EXPECT_EQ(derived.activeSemester, u"8");
    EXPECT_EQ(derived.departmentName, u"CSE");
    EXPECT_EQ(derived.hallTicketNumber, u"160121733001");
}

TEST(StudentRecord, SemesterMapsAreEmptyWithoutSemestersAndTheLaterDuplicateWins)
{
    const struct {
        const char *record;
        const char *sgpa;
        const char *backlogs;
    } cases[] = {
        {R"({"semester_data":[]})", "{}", "{}"},
        {R"({"Name":"B"})", "{}", "{}"},
        {R"({"semester_data":[{"semester":3,"sgpa":"7.1","backlogs":"2"},{"semester":"3","sgpa":"7.9","backlogs":"0"}]})",
         R"({"3":"7.9"})", R"({"3":"0"})"},
        // A record number arrives as a number: 12-digit hall ticket numbers too.
        {R"({"Htno":160121733001,"semester_data":[{"semester":1,"sgpa":7.5,"backlogs":0}]})", R"({"1":7.5})",
         R"({"1":0})"},
    };
    for (const auto &c : cases) {
        const StudentRecord derived = StudentRecord::derive(json(c.record));
        EXPECT_EQ(derived.profile.value("sgpa_semester_data"), json(c.sgpa)) << c.record;
        EXPECT_EQ(derived.profile.value("backlog_semester_data"), json(c.backlogs)) << c.record;
    }
    EXPECT_EQ(StudentRecord::derive(json(R"({"Htno":160121733001})")).hallTicketNumber, u"160121733001");
}

TEST(IdentityTexts, OrdinalSuffixesFollowTheNumberOnly)
{
    const struct {
        const char *value;
        const char *suffix;
    } cases[] = {{"1", "st"},  {"2", "nd"}, {"3", "rd"},   {"4", "th"},      {"8", "th"},
                 {"11", "th"}, {"0", "th"}, {"1.0", "st"}, {R"("1")", "th"}, {"null", "th"}};
    for (const auto &c : cases)
        EXPECT_EQ(ordinalSuffix(json(c.value)), QString::fromLatin1(c.suffix)) << c.value;
    EXPECT_EQ(yearSemesterLine(json("3"), json("5")), u"3rd Year/ 5th Semester");
    EXPECT_EQ(yearSemesterLine(json("1"), json("2")), u"1st Year/ 2nd Semester");
}

TEST(IdentityTexts, BatchYearsComeFromTheHallTicketsEnrolmentYear)
{
    const struct {
        const char *htno;
        const char *line;
    } cases[] = {
        {"160120733001", "CSE : 2020 - 2024"},
        {"160105733001", "CSE : 2005 - 2009"},
        {"160199733001", "CSE : 2099 - 2103"},
        {"160100733001", "CSE : 2000 - 2004"},
        // Without an enrolment year there is no batch to show.
        {"1601", "CSE"},
        {"1601X5733001", "CSE"},
        {"", "CSE"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(batchLine(u"CSE"_s, QString::fromLatin1(c.htno)), QString::fromLatin1(c.line)) << c.htno;
}

TEST(IdentityTexts, TheNameIsBlueForMenAndPinkOtherwise)
{
    const ProfileIdentity man = ProfileIdentity::fromRecord(json(
        R"({"Name":"RAVI","gender":"MALE","active_year":2,"active_sem":3,"department_name":"ECE","Htno":160122735002})"));
    EXPECT_EQ(man.name, u"RAVI");
    EXPECT_EQ(man.nameColor, colour(palette::skyBlue));
    EXPECT_EQ(man.yearAndSemester, u"2nd Year/ 3rd Semester");
    EXPECT_EQ(man.batch, u"ECE : 2022 - 2026");
    EXPECT_EQ(man.hallTicketNumber, u"160122735002");
    for (const char *gender : {R"("FEMALE")", R"("male")", "null"}) {
        const QByteArray record = QByteArray(R"({"gender":)") + gender + "}";
        EXPECT_EQ(ProfileIdentity::fromRecord(JsonValue::parse(record)).nameColor, colour(palette::rosePink)) << gender;
    }
}

TEST(ProfileFigures, TheCreditsGaugeIsGreenOnlyForAPassWithEveryCredit)
{
    const struct {
        const char *performance;
        const char *earned;
        const char *total;
        QRgb colour;
        double earnedValue, totalValue;
    } cases[] = {
        {"Passed", R"("160")", "160", palette::accentGreen, 160, 160},
        {"Passed", R"("160.0")", R"("160")", palette::accentGreen, 160, 160},
        {"Passed", R"("140")", "160", palette::amber, 140, 160},
        {"Failed", R"("160")", "160", palette::alertRed, 160, 160},
        {"Detained", R"("100")", R"("120.5")", palette::alertRed, 100, 120.5},
        {"Passed", R"("lots")", "160", palette::amber, 0, 160},
    };
    for (const auto &c : cases) {
        const QByteArray record = QByteArray(R"({"performance":")") + c.performance + R"(","credits_earned":)"
                                  + c.earned + R"(,"total_credits":)" + c.total + "}";
        const profile_figures::CreditsGauge gauge = profile_figures::creditsGauge(JsonValue::parse(record));
        EXPECT_EQ(gauge.color, colour(c.colour)) << record.constData();
        EXPECT_EQ(gauge.earned, c.earnedValue) << record.constData();
        EXPECT_EQ(gauge.total, c.totalValue) << record.constData();
    }
}

TEST(ProfileFigures, ValueBoxesShowPlaceholdersForWhatIsMissing)
{
    const struct {
        const char *record;
        const char *cgpa;
        QRgb cgpaColour;
        double chartCgpa;
        const char *backlogs;
        const char *status;
        QRgb statusColour;
    } cases[] = {
        {R"({"cgpa":"8.5","total_backlogs":"0","performance":"Passed"})", "8.50", palette::accentGreen, 8.5, "0",
         "Passed", palette::accentGreen},
        {R"({"cgpa":null,"total_backlogs":"3","performance":"Failed"})", "_.__", palette::alertRed, 5, "3", "Failed",
         palette::alertRed},
        {R"({"total_backlogs":null,"performance":"Detained"})", "_.__", palette::alertRed, 5, "--", "Detained",
         palette::alertRed},
        {R"({"cgpa":"9.126","performance":"Awaited"})", "9.13", palette::accentGreen, 9.126, "--", "Awaited",
         palette::alertRed},
    };
    for (const auto &c : cases) {
        const JsonValue record = json(c.record);
        const LabelledFigure cgpa = profile_figures::cgpa(record);
        EXPECT_EQ(cgpa, (LabelledFigure{u"CGPA"_s, QString::fromLatin1(c.cgpa), colour(c.cgpaColour)})) << c.record;
        EXPECT_EQ(profile_figures::chartCgpa(record), c.chartCgpa) << c.record;
        EXPECT_EQ(profile_figures::backlogs(record),
                  (LabelledFigure{u"Backlogs"_s, QString::fromLatin1(c.backlogs), colour(palette::alertRed)}))
            << c.record;
        EXPECT_EQ(profile_figures::status(record),
                  (LabelledFigure{u"Status"_s, QString::fromLatin1(c.status), colour(c.statusColour)}))
            << c.record;
    }
    EXPECT_TRUE(profile_figures::failed(json(R"({"performance":"Failed"})")));
    EXPECT_FALSE(profile_figures::failed(json(R"({"performance":"Detained"})")));
    EXPECT_FALSE(profile_figures::passed(json(R"({"performance":"Detained"})")));
}

TEST(SemesterCard, FlagsAndColoursFollowBacklogsAndTheSgpa)
{
    const struct {
        const char *backlogs;
        const char *sgpa;
        const char *sgpaShown;
        QRgb sgpaColour;
        const char *backlogsShown;
        QRgb backlogsColour;
    } cases[] = {
        {R"("0")", R"("8.25")", " 8.25 / 10", palette::accentGreen, "0", palette::accentGreen},
        {R"("0")", R"("X")", "X", palette::amber, "0", palette::accentGreen},
        {R"("2")", R"("6.9")", "6.9", palette::amber, "2", palette::amber},
        {R"("2")", R"("X")", "X", palette::amber, "2", palette::alertRed},
        {R"("1")", R"("-")", "-", palette::alertRed, "1", palette::alertRed},
        {R"("1")", R"("7.5")", "7.5", palette::amber, "1", palette::amber},
        // Numbers as JSON numbers read the same.
        {"0", "9", " 9 / 10", palette::accentGreen, "0", palette::accentGreen},
        // Zero with text that is not a number, unflagged: shown as it is, like a number.
        {R"("0")", R"("-")", " - / 10", palette::accentGreen, "0", palette::accentGreen},
        // A backlogs value that is not a number shows "--" and flags nothing.
        {R"("?")", R"("8.1")", " 8.1 / 10", palette::accentGreen, "--", palette::textGrey},
        {"null", R"("X")", "X", palette::amber, "--", palette::textGrey},
    };
    for (const auto &c : cases) {
        const QByteArray entry = QByteArray(R"({"semester":1,"backlogs":)") + c.backlogs + R"(,"sgpa":)" + c.sgpa + "}";
        const semester_card::Figures figures = semester_card::figures(JsonValue::parse(entry));
        EXPECT_EQ(figures.sgpa, (LabelledFigure{u"SGPA"_s, QString::fromLatin1(c.sgpaShown), colour(c.sgpaColour)}))
            << entry.constData();
        EXPECT_EQ(figures.backlogs,
                  (LabelledFigure{u"Backlogs"_s, QString::fromLatin1(c.backlogsShown), colour(c.backlogsColour)}))
            << entry.constData();
    }
}

TEST(SubjectCard, GradesHaveTheirColoursAndThreeCharacterCodesAreSpaced)
{
    const struct {
        const char *grade;
        QRgb colour;
    } grades[] = {{"S", palette::accentGreen}, {"A", palette::amber},     {"B", palette::amber},
                  {"C", palette::skyBlue},     {"D", palette::skyBlue},   {"E", palette::rosePink},
                  {"F", palette::alertRed},    {"Ab", palette::alertRed}, {"MP", palette::alertRed},
                  {"s", palette::alertRed},    {"", palette::alertRed}};
    for (const auto &g : grades)
        EXPECT_EQ(subject_card::gradeColor(QString::fromLatin1(g.grade)), colour(g.colour)) << g.grade;

    const struct {
        const char *code;
        const char *shown;
    } codes[] = {{"M11", " M11 "}, {"CS01", "CS01"}, {"AB", "AB"}, {"", ""}, {"CS3101", "CS3101"}};
    for (const auto &c : codes)
        EXPECT_EQ(subject_card::codeText(QString::fromLatin1(c.code)), QString::fromLatin1(c.shown)) << c.code;

    EXPECT_EQ(subject_card::figure(json(R"({"grade":"C","subcode":"PHY"})")),
              (LabelledFigure{u" PHY "_s, u"C"_s, colour(palette::skyBlue)}));
}

TEST(SubjectCard, OnlyASubjectWithStatisticsOpens)
{
    EXPECT_TRUE(subject_card::hasStatistics(json(R"({"stats":{"total_appeared":40}})")));
    EXPECT_FALSE(subject_card::hasStatistics(json(R"({"stats":{}})")));
    EXPECT_FALSE(subject_card::hasStatistics(json(R"({"stats":null})")));
    EXPECT_FALSE(subject_card::hasStatistics(json(R"({"name":"Maths"})")));
    EXPECT_FALSE(subject_card::hasStatistics(json(R"({"stats":[1]})")));
}

TEST(GradeDistribution, NineGradesInOrderWithTheAppearedCountRepeated)
{
    const GradeDistribution full = GradeDistribution::fromStatistics(json(R"({"total_appeared":40,"gpa_distribution":
        {"Unknown_percentage":0,"Ab_percentage":2.5,"F_percentage":5,"E_percentage":7.5,"D_percentage":10,
         "C_percentage":15,"B_percentage":20,"A_percentage":25,"S_percentage":15}})"));
    EXPECT_EQ(full.labels, (QStringList{u"S"_s, u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s, u"F"_s, u"Ab"_s, u"unk"_s}));
    EXPECT_EQ(full.percentages, (QVariantList{15.0, 25.0, 20.0, 15.0, 10.0, 7.5, 5.0, 2.5, 0.0}));
    EXPECT_EQ(full.totals, QVariantList(9, 40.0));

    EXPECT_TRUE(GradeDistribution::fromStatistics(json(R"({"total_appeared":4})")).labels.isEmpty());
    EXPECT_TRUE(GradeDistribution::fromStatistics(json(R"({"gpa_distribution":{}})")).labels.isEmpty());
    EXPECT_EQ(GradeDistribution::fromStatistics(json(R"({"gpa_distribution":{"S_percentage":50}})")).percentages,
              (QVariantList{50.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0}));
}

TEST(ScopeRanks, TheFourGroupsInTheirOrderAndColoursWithPlaceholders)
{
    const JsonValue record = json(R"({"department_name":"CSE","college_name":null,"cgparank_ycd":"1",
        "cgparank_yc":"2","cgparank_yd":null,"cgparank_y":17,"total_students_ycd":12,"total_students_yc":"60",
        "total_students_yd":96,"total_students_y":480})");
    const QList<ScopeRank> cgpa = scope_ranks::cgpaRanks(record);
    const QList<ScopeRank> expected{
        {u"CSE"_s, u"1"_s, u"12"_s, colour(palette::amber)},
        {u"--"_s, u"2"_s, u"60"_s, colour(palette::skyBlue)},
        {u"CSE"_s, u"--"_s, u"96"_s, colour(palette::rosePink)},
        {u"KU"_s, u"17"_s, u"480"_s, colour(palette::accentGreen)},
    };
    EXPECT_EQ(cgpa, expected);

    const QList<ScopeRank> sgpa =
        scope_ranks::sgpaRanks(json(R"({"sgparank_ycd":"3","sgparank_y":"40"})"), json(R"({"total_students_y":480})"));
    EXPECT_EQ(sgpa[0], (ScopeRank{u"--"_s, u"3"_s, u"--"_s, colour(palette::amber)}));
    EXPECT_EQ(sgpa[1].rank, u"--");
    EXPECT_EQ(sgpa[3], (ScopeRank{u"KU"_s, u"40"_s, u"480"_s, colour(palette::accentGreen)}));

    const QList<ScopeRank> searched = scope_ranks::fromRanksInput({{u"clg_dep"_s, u"1"_s},
                                                                   {u"clg"_s, 4},
                                                                   {u"dep"_s, u"9"_s},
                                                                   {u"year"_s, u"30"_s},
                                                                   {u"clg_dep_tot"_s, 12},
                                                                   {u"clg_tot"_s, u"60"_s},
                                                                   {u"dep_tot"_s, 96},
                                                                   {u"year_tot"_s, 480},
                                                                   {u"dep_name"_s, u"ECE"_s},
                                                                   {u"clg_name"_s, u"KVR"_s}});
    EXPECT_EQ(searched, (QList<ScopeRank>{{u"ECE"_s, u"1"_s, u"12"_s, colour(palette::amber)},
                                          {u"KVR"_s, u"4"_s, u"60"_s, colour(palette::skyBlue)},
                                          {u"ECE"_s, u"9"_s, u"96"_s, colour(palette::rosePink)},
                                          {u"KU"_s, u"30"_s, u"480"_s, colour(palette::accentGreen)}}));
}

} // namespace
