// The enrolment pages' pure rules: walking the year → college → department tree, composing the prefix,
// the three-box digit input, and what counts as a confirmed hall ticket number.
#include "core/json_value.h"
#include "pages/user_info_1/enrolment_choices.h"
#include "pages/user_info_2/last_three_digit_input_state.h"
#include "pages/user_info_2/user_info_2_state.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace tallyra;

namespace {

// Keys deliberately out of alphabetical order: the lists must follow the tree.
const char *const tree = R"({
  "2023": {"Zenith College": {"MECH": "160123736", "CSE": "160123733"},
           "Apex Institute": {}},
  "2021": {"Apex Institute": {"ECE": "160221735", "IT": 160221737, "BAD": null}},
  "2022": "not an object"
})";

EnrolmentChoices loaded()
{
    EnrolmentChoices choices;
    choices.setTree(JsonValue::parse(std::string_view(tree)));
    return choices;
}

} // namespace

TEST(EnrolmentChoices, ListsFollowTheTreeOrderLevelByLevel)
{
    EnrolmentChoices choices = loaded();
    EXPECT_EQ(choices.years(), (QStringList{"2023", "2021", "2022"}));
    EXPECT_FALSE(choices.collegeSectionShown());

    choices.chooseYear("2023");
    EXPECT_EQ(choices.colleges(), (QStringList{"Zenith College", "Apex Institute"}));
    EXPECT_TRUE(choices.collegeSectionShown());
    EXPECT_FALSE(choices.departmentSectionShown());

    choices.chooseCollege("Zenith College");
    EXPECT_EQ(choices.departments(), (QStringList{"MECH", "CSE"}));
    EXPECT_TRUE(choices.departmentSectionShown());
    EXPECT_FALSE(choices.nextShown());

    choices.chooseDepartment("CSE");
    EXPECT_TRUE(choices.nextShown());
    EXPECT_EQ(choices.prefix(), QStringLiteral("160123733"));
}

TEST(EnrolmentChoices, EachChoiceClearsEverythingBelowIt)
{
    EnrolmentChoices choices = loaded();
    choices.chooseYear("2023");
    choices.chooseCollege("Zenith College");
    choices.chooseDepartment("MECH");

    // Another year: college and department forgotten, their section and "Next" hidden.
    choices.chooseYear("2021");
    EXPECT_EQ(choices.college(), QString());
    EXPECT_EQ(choices.department(), QString());
    EXPECT_EQ(choices.colleges(), QStringList{"Apex Institute"});
    EXPECT_TRUE(choices.departments().isEmpty());
    EXPECT_TRUE(choices.collegeSectionShown());
    EXPECT_FALSE(choices.departmentSectionShown());
    EXPECT_FALSE(choices.nextShown());
    EXPECT_EQ(choices.prefix(), std::nullopt);

    // Another college: the department forgotten, "Next" hidden again.
    choices.chooseCollege("Apex Institute");
    choices.chooseDepartment("ECE");
    choices.chooseCollege("Apex Institute");
    EXPECT_EQ(choices.department(), QString());
    EXPECT_FALSE(choices.nextShown());
    EXPECT_TRUE(choices.departmentSectionShown());
}

TEST(EnrolmentChoices, LevelsThatAreMissingOrEmptyShowPlaceholdersInsteadOfFailing)
{
    EnrolmentChoices choices = loaded();

    // A college without departments: its section is shown, with an empty list (the placeholder).
    choices.chooseYear("2023");
    choices.chooseCollege("Apex Institute");
    EXPECT_TRUE(choices.departmentSectionShown());
    EXPECT_TRUE(choices.departments().isEmpty());

    // A year whose entry is no object: no colleges and no college section.
    choices.chooseYear("2022");
    EXPECT_TRUE(choices.colleges().isEmpty());
    EXPECT_FALSE(choices.collegeSectionShown());

    // A year the tree does not have behaves the same.
    choices.chooseYear("1999");
    EXPECT_FALSE(choices.collegeSectionShown());
}

TEST(EnrolmentChoices, PrefixIsTheTextAtTheEndOfTheChosenPath)
{
    const struct {
        const char *department;
        std::optional<QString> prefix;
    } cases[] = {
        {"ECE", QStringLiteral("160221735")},
        {"IT", QStringLiteral("160221737")}, // sent as a number
        {"BAD", std::nullopt},               // null at the end of the path
        {"NONE", std::nullopt},              // not in the tree
    };
    for (const auto &c : cases) {
        EnrolmentChoices choices = loaded();
        choices.chooseYear("2021");
        choices.chooseCollege("Apex Institute");
        choices.chooseDepartment(c.department);
        EXPECT_EQ(choices.prefix(), c.prefix) << c.department;
    }
}

TEST(EnrolmentChoices, AnAnswerThatIsNoObjectLeavesNoYears)
{
    for (const char *answer : {"null", "[]", "[\"2021\"]", "\"2021\"", "42"}) {
        EnrolmentChoices choices;
        choices.setTree(JsonValue::parse(std::string_view(answer)));
        EXPECT_FALSE(choices.hasTree()) << answer;
        EXPECT_TRUE(choices.years().isEmpty()) << answer;
        choices.chooseYear("2021");
        EXPECT_FALSE(choices.collegeSectionShown()) << answer;
    }
}

TEST(LastThreeDigitInput, KeepsOnlyTheFirstThreeAsciiDigits)
{
    const struct {
        QString edited, kept;
    } cases[] = {
        {"", ""},          {"7", "7"},
        {"1a2", "12"},     {"12345", "123"},
        {" 9-8 7", "987"}, {QStringLiteral("١٢٣"), ""}, // Arabic-Indic digits are not hall ticket digits
        {"abc", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LastThreeDigitInputState::sanitize(c.edited), c.kept) << c.edited.toStdString();
}

TEST(LastThreeDigitInput, ReportsOnlyWhenAllThreeBoxesBecomeFull)
{
    LastThreeDigitInputState input;
    QSignalSpy completed(&input, &LastThreeDigitInputState::completed);

    input.edit("1");
    input.edit("12");
    EXPECT_EQ(completed.count(), 0);
    input.edit("123");
    ASSERT_EQ(completed.count(), 1);
    EXPECT_EQ(completed.at(0).at(0).toString(), QStringLiteral("123"));

    // Deleting and typing again: silent until full again, then the new digits.
    input.edit("12");
    input.edit("1");
    EXPECT_EQ(completed.count(), 1);
    input.edit("14");
    input.edit("145");
    ASSERT_EQ(completed.count(), 2);
    EXPECT_EQ(completed.at(1).at(0).toString(), QStringLiteral("145"));

    // A fourth key on full boxes changes nothing and reports nothing.
    EXPECT_EQ(input.edit("1456"), QStringLiteral("145"));
    EXPECT_EQ(completed.count(), 2);

    // A paste replacing all three with other digits fills the boxes anew.
    input.edit("999");
    EXPECT_EQ(completed.count(), 3);
    // A letter is refused: the text stays as it was.
    EXPECT_EQ(input.edit("99x"), QStringLiteral("99"));
    EXPECT_EQ(completed.count(), 3);
}

TEST(LastThreeDigitInput, BoxLooks)
{
    using L = LastThreeDigitInputState;
    const struct {
        int typed;
        bool focused;
        L::BoxLook looks[3];
    } cases[] = {
        {0, false, {L::Empty, L::Empty, L::Empty}},    {0, true, {L::Focused, L::Empty, L::Empty}},
        {2, true, {L::Filled, L::Filled, L::Focused}}, {2, false, {L::Filled, L::Filled, L::Empty}},
        {3, true, {L::Filled, L::Filled, L::Filled}},
    };
    for (const auto &c : cases)
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(L::boxLook(i, c.typed, c.focused), c.looks[i])
                << "typed " << c.typed << " focused " << c.focused << " box " << i;
}

TEST(HallTicketCheck, OnlyStatusTrueConfirmsTheNumber)
{
    const struct {
        const char *answer;
        std::optional<QString> name;
    } cases[] = {
        {R"({"status": true, "Name": "ANUMULA SAI PRIYA"})", QStringLiteral("ANUMULA SAI PRIYA")},
        {R"({"status": true})", QString()},
        {R"({"status": false, "Name": "SOMEONE"})", std::nullopt},
        {R"({"status": "true", "Name": "SOMEONE"})", std::nullopt},
        {R"({"Name": "SOMEONE"})", std::nullopt},
        {R"([{"status": true}])", std::nullopt},
        {"null", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(UserInfo2State::confirmedName(JsonValue::parse(std::string_view(c.answer))), c.name) << c.answer;
}
