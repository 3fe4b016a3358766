#include "widgets/custom_dropdown_button/custom_dropdown_button_state.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace tallyra;
using Entry = CustomDropdownButtonState::Entry;

namespace {

const QList<Entry> subjects = {
    {"MATHS-1", "Mathematics I"},
    {"PHY", "Engineering Physics"},
    {"CHEM", "Chemistry"},
    {"MATHS-2", "Mathematics II"},
};

QStringList values(const QList<Entry> &entries)
{
    QStringList list;
    for (const Entry &entry : entries)
        list.append(entry.value);
    return list;
}

QVariantList asVariant(const QList<Entry> &entries)
{
    QVariantList list;
    for (const Entry &entry : entries)
        list.append(QVariantMap{{"value", entry.value}, {"label", entry.label}});
    return list;
}

TEST(DropdownRules, TheMenuNarrowsToLabelsContainingTheTypedTextRegardlessOfCase)
{
    const struct {
        QString typed;
        QStringList menu;
        int highlight;
    } cases[] = {
        {"", {"MATHS-1", "PHY", "CHEM", "MATHS-2"}, -1},
        {"math", {"MATHS-1", "MATHS-2"}, 0},
        {"PHYSICS", {"PHY"}, 0},
        {"ii", {"MATHS-2"}, 0},
        // Nothing matches: every entry is still listed, none highlighted.
        {"biology", {"MATHS-1", "PHY", "CHEM", "MATHS-2"}, -1},
    };
    for (const auto &c : cases) {
        const QList<Entry> menu = CustomDropdownButtonState::menuFor(subjects, c.typed);
        EXPECT_EQ(values(menu), c.menu) << c.typed.toStdString();
        EXPECT_EQ(CustomDropdownButtonState::highlightFor(menu, c.typed), c.highlight) << c.typed.toStdString();
    }
    // The highlight is the first entry whose label matches, among all entries too.
    EXPECT_EQ(CustomDropdownButtonState::highlightFor(subjects, "istry"), 2);
}

TEST(DropdownRules, ASelectionSurvivesOnlyAmongEntriesWhoseValueContainsTheTypedText)
{
    const struct {
        bool searchable;
        QString typed;
        QStringList survivors;
    } cases[] = {
        {false, "maths", {"MATHS-1", "PHY", "CHEM", "MATHS-2"}},
        {true, "", {"MATHS-1", "PHY", "CHEM", "MATHS-2"}},
        {true, "maths", {"MATHS-1", "MATHS-2"}},
        // Values are compared, not labels: "Physics" is in a label only.
        {true, "physics", {"MATHS-1", "PHY", "CHEM", "MATHS-2"}},
        {true, "-2", {"MATHS-2"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(values(CustomDropdownButtonState::survivorsFor(subjects, c.searchable, c.typed)), c.survivors)
            << c.typed.toStdString();
}

class DropdownState : public ::testing::Test {
protected:
    void create(bool searchable, const QString &preset = {})
    {
        controller.setText(preset);
        state.setSearchable(searchable);
        state.setController(&controller);
        state.setEntries(asVariant(subjects));
        state.componentComplete();
    }
    TextEditingController controller;
    CustomDropdownButtonState state;
};

TEST_F(DropdownState, APresetControllerTextIsTheInitialSelection)
{
    create(false, "CHEM");
    EXPECT_TRUE(state.hasSelection());
    EXPECT_EQ(state.selection(), "CHEM");
    EXPECT_EQ(state.selectionLabel(), "Chemistry");
}

TEST_F(DropdownState, ChoosingSetsSelectionAndControllerAndReportsTheValue)
{
    create(true);
    QSignalSpy chosen(&state, &CustomDropdownButtonState::chosen);
    state.type("phy");
    EXPECT_EQ(state.menuEntries().size(), 1);
    EXPECT_EQ(state.highlightedIndex(), 0);
    state.choose("PHY");
    EXPECT_EQ(state.selection(), "PHY");
    EXPECT_EQ(controller.text(), "Engineering Physics");
    EXPECT_EQ(state.typedText(), "");
    EXPECT_EQ(state.menuEntries().size(), 4);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toString(), "PHY");

    // Clearing the choice empties the controller and reports an empty value.
    state.choose("");
    EXPECT_FALSE(state.hasSelection());
    EXPECT_EQ(controller.text(), "");
    EXPECT_EQ(chosen.at(1).at(0).toString(), "");
}

TEST_F(DropdownState, AStaleSelectionIsClearedOnRebuild)
{
    create(true);
    state.choose("MATHS-1");
    // The user types something the chosen value does not contain but another does.
    state.type("chem");
    state.rebuild();
    EXPECT_FALSE(state.hasSelection());
    EXPECT_EQ(controller.text(), "");

    // Typed text matching nothing keeps every entry, so the selection stays.
    state.choose("PHY");
    state.type("zzz");
    state.rebuild();
    EXPECT_EQ(state.selection(), "PHY");
}

TEST_F(DropdownState, NewEntriesWithoutTheSelectionClearIt)
{
    create(false, "CHEM");
    QSignalSpy selectionChanged(&state, &CustomDropdownButtonState::selectionChanged);
    state.setEntries(QVariantList{"2019", "2020"});
    EXPECT_FALSE(state.hasSelection());
    EXPECT_EQ(controller.text(), "");
    EXPECT_EQ(selectionChanged.count(), 1);
    // Plain texts are value and label alike.
    EXPECT_EQ(state.menuEntries().at(1).toMap().value("label").toString(), "2020");
}

TEST_F(DropdownState, EntriesThatAreNotChoicesMakeTheFieldInvalid)
{
    create(false);
    EXPECT_TRUE(state.valid());
    for (const QVariant &bad : {QVariant(), QVariant(QStringLiteral("2020")),
                                QVariant(QVariantList{QVariantMap{{"label", "x"}}}), QVariant(QVariantList{42})}) {
        state.setEntries(bad);
        EXPECT_FALSE(state.valid()) << bad.toString().toStdString();
        EXPECT_TRUE(state.menuEntries().isEmpty());
    }
    state.setEntries(QVariantList{});
    EXPECT_TRUE(state.valid());
}

} // namespace

TEST_F(DropdownState, TheOwnerEmptyingTheControllerClearsChoiceAndTyping)
{
    create(true);
    state.choose("CHEM");
    QSignalSpy chosen(&state, &CustomDropdownButtonState::chosen);
    controller.clear();
    EXPECT_FALSE(state.hasSelection());
    EXPECT_EQ(chosen.count(), 0) << "clearing is the owner's doing, not a choice";

    // What the user typed goes too; the field's own writes (typing, choosing) clear nothing.
    state.type("mat");
    EXPECT_EQ(state.menuEntries().size(), 2);
    state.type("");
    state.type("phy");
    EXPECT_EQ(controller.text(), "phy");
    controller.clear();
    EXPECT_EQ(state.typedText(), "");
    EXPECT_EQ(state.menuEntries().size(), 4);
    state.choose("PHY");
    EXPECT_EQ(state.selection(), "PHY");
}
