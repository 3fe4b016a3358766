#include "components_ui_support.h"
#include "config/theme/app_theme.h"
#include "widgets/custom_dropdown_button/text_editing_controller.h"

#include <QQmlProperty>
#include <QSignalSpy>

using namespace tallyra;
using tallyra::test::QmlScene;
using tallyra::test::waitFor;

namespace {

QColor colorOf(QObject *item, const char *property)
{
    return QQmlProperty::read(item, QString::fromLatin1(property)).value<QColor>();
}

// Types a text into the window's focused item, key by key.
void typeText(QWindow *window, const QString &text)
{
    for (const QChar c : text)
        QTest::keyClick(window, c.toLatin1());
}

// Pixels within a small distance of a colour count as that colour (edges are antialiased).
bool near(QColor actual, QColor expected, int tolerance = 6)
{
    return std::abs(actual.red() - expected.red()) <= tolerance
           && std::abs(actual.green() - expected.green()) <= tolerance
           && std::abs(actual.blue() - expected.blue()) <= tolerance;
}

TEST(CustomButtonTest, WithoutColoursTheLabelIsTextWhiteAndIconAndOutlineAccentGreen)
{
    QmlScene scene(QStringLiteral(R"(
        Rectangle {
            color: AppTheme.pageBackground
            CustomButton { objectName: "button"; x: 20; y: 20; text: "Next"; icon.name: "navigate_next"; iconFirst: false }
        })"));
    auto *button = scene.find("button");
    EXPECT_EQ(colorOf(scene.find("buttonLabel"), "color"), AppTheme::textWhite());
    EXPECT_EQ(colorOf(scene.find("buttonIcon"), "color"), AppTheme::accentGreen());
    auto *background = button->property("background").value<QQuickItem *>();
    EXPECT_EQ(colorOf(background, "border.color"), AppTheme::accentGreen());
    EXPECT_EQ(colorOf(background, "color"), AppTheme::cardSurface());

    // Drawn so: the outline's left edge in accent green, the inside in card surface.
    const QImage image = scene.grab();
    const QPointF leftEdge = button->mapToScene(QPointF(1, button->height() / 2));
    const QPointF inside = button->mapToScene(QPointF(8, button->height() / 2));
    EXPECT_TRUE(near(image.pixelColor(leftEdge.toPoint()), AppTheme::accentGreen()))
        << image.pixelColor(leftEdge.toPoint()).name().toStdString();
    EXPECT_TRUE(near(image.pixelColor(inside.toPoint()), AppTheme::cardSurface()))
        << image.pixelColor(inside.toPoint()).name().toStdString();
}

TEST(CustomButtonTest, IconFirstDecidesWhichSideTheIconIsOn)
{
    QmlScene scene(QStringLiteral(R"(
        Column {
            CustomButton { objectName: "after"; text: "Next"; icon.name: "navigate_next"; iconFirst: false }
            CustomButton {
                objectName: "before"; text: "Previous"; icon.name: "navigate_before"; iconFirst: true
                labelColor: AppTheme.skyBlue; iconColor: AppTheme.alertRed; borderColor: AppTheme.amber
            }
        })"));
    const auto sceneX = [](QQuickItem *item) { return item->mapToScene(QPointF(0, 0)).x(); };
    for (const char *name : {"after", "before"}) {
        auto *button = scene.find(name);
        auto *label = button->findChild<QQuickItem *>(QStringLiteral("buttonLabel"));
        auto *icon = button->findChild<QQuickItem *>(QStringLiteral("buttonIcon"));
        ASSERT_TRUE(label && icon);
        const bool iconFirst = button->property("iconFirst").toBool();
        EXPECT_EQ(sceneX(icon) < sceneX(label), iconFirst) << name;
        // 8 of space between them.
        const qreal gap = iconFirst ? sceneX(label) - (sceneX(icon) + icon->width())
                                    : sceneX(icon) - (sceneX(label) + label->width());
        EXPECT_NEAR(gap, 8, 0.5) << name;
    }
    // Explicit colours replace the defaults.
    auto *before = scene.find("before");
    EXPECT_EQ(colorOf(before->findChild<QQuickItem *>(QStringLiteral("buttonLabel")), "color"), AppTheme::skyBlue());
    EXPECT_EQ(colorOf(before->findChild<QQuickItem *>(QStringLiteral("buttonIcon")), "color"), AppTheme::alertRed());
    EXPECT_EQ(colorOf(before->property("background").value<QQuickItem *>(), "border.color"), AppTheme::amber());

    // Pressing runs the action.
    QSignalSpy clicked(before, SIGNAL(clicked()));
    QTest::mouseClick(scene.view.get(), Qt::LeftButton, {}, QmlScene::centreOf(before));
    EXPECT_EQ(clicked.count(), 1);
}

TEST(CardTest, APlainCardHasNoFillWhileTheThemesCardColourIsCardSurface)
{
    QmlScene scene(QStringLiteral(R"(
        Rectangle {
            color: "#ff0000"
            AppCard { objectName: "plain"; x: 10; y: 10; width: 100; height: 100 }
            CustomCard {
                objectName: "frosted"; y: 150; width: 300
                Rectangle { objectName: "frostedChild"; width: 50; height: 50; color: "blue" }
            }
            CustomCard {
                objectName: "padded"; y: 300; width: 300; padded: true
                Rectangle { objectName: "paddedChild"; width: 50; height: 50; color: "blue" }
            }
        })"));
    EXPECT_EQ(colorOf(scene.find("plain"), "color").alpha(), 0);
    EXPECT_EQ(AppTheme::instance().property("cardColor").value<QColor>(), AppTheme::cardSurface());
    const QImage image = scene.grab();
    EXPECT_EQ(image.pixelColor(60, 60), QColor(Qt::red)) << "the plain card must show what is behind it";

    // CustomCard: card surface by default, no inner padding unless padded (then 20), 5 of vertical margin.
    auto *frosted = scene.find("frosted");
    EXPECT_EQ(colorOf(frosted, "color"), AppTheme::cardSurface());
    const auto offset = [](QQuickItem *child, QQuickItem *card) { return child->mapToItem(card, QPointF(0, 0)); };
    EXPECT_EQ(offset(scene.find("frostedChild"), frosted), QPointF(0, 5));
    EXPECT_EQ(offset(scene.find("paddedChild"), scene.find("padded")), QPointF(20, 25));
    EXPECT_DOUBLE_EQ(scene.find("padded")->height(), 50 + 40 + 10);
    const QPointF insideFrosted = frosted->mapToScene(QPointF(150, 30));
    EXPECT_TRUE(near(image.pixelColor(insideFrosted.toPoint()), AppTheme::cardSurface()));
}

class DropdownTest : public ::testing::Test {
protected:
    void create(bool searchable,
                const QString &entries = QStringLiteral(
                    "[{value: 'MATHS-1', label: 'Mathematics I'}, {value: 'PHY', label: 'Engineering Physics'},"
                    " {value: 'CHEM', label: 'Chemistry'}, {value: 'MATHS-2', label: 'Mathematics II'}]"))
    {
        scene = std::make_unique<QmlScene>(QStringLiteral(R"(
            Item {
                property var chosen: []
                TextEditingController { id: controller; objectName: "controller" }
                Button { objectName: "elsewhere"; y: 600; text: "elsewhere" }
                CustomDropdownButton {
                    objectName: "dropdown"
                    x: 50; y: 40
                    searchable: %1
                    label: "Subject"
                    hint: "Select Subject"
                    controller: controller
                    entries: %2
                    onSelected: (value) => chosen = chosen.concat([value])
                }
            })")
                                               .arg(searchable ? "true" : "false", entries));
        dropdown = scene->find("dropdown");
        field = scene->find("dropdownField");
        controller = scene->find<TextEditingController>("controller");
    }
    QStringList menuLabels() const
    {
        QStringList labels;
        for (const QVariant &entry :
             dropdown->findChild<QObject *>(QStringLiteral("dropdownMenuList"))->property("model").toList())
            labels.append(entry.toMap().value(QStringLiteral("label")).toString());
        return labels;
    }
    int highlighted() const
    {
        return dropdown->findChild<QObject *>(QStringLiteral("dropdownMenuList"))->property("currentIndex").toInt();
    }
    bool menuOpen() const { return dropdown->property("menuOpen").toBool(); }
    QStringList chosen() const { return scene->root()->property("chosen").toStringList(); }
    void clickField() { QTest::mouseClick(scene->view.get(), Qt::LeftButton, {}, QmlScene::centreOf(field)); }
    void clickEntry(const QString &label)
    {
        auto *list = dropdown->findChild<QQuickItem *>(QStringLiteral("dropdownMenuList"));
        const QStringList labels = menuLabels();
        const qsizetype index = labels.indexOf(label);
        ASSERT_GE(index, 0) << label.toStdString();
        const QPointF point = list->mapToScene(QPointF(list->width() / 2, 44 * index + 22));
        QTest::mouseClick(scene->view.get(), Qt::LeftButton, {}, point.toPoint());
    }

    std::unique_ptr<QmlScene> scene;
    QQuickItem *dropdown = nullptr;
    QQuickItem *field = nullptr;
    TextEditingController *controller = nullptr;
};

TEST_F(DropdownTest, ASearchableFieldFiltersHighlightsAndChoosesByTyping)
{
    create(true);
    EXPECT_DOUBLE_EQ(dropdown->width(), 360 - 100);
    EXPECT_TRUE(scene->find("dropdownSearchIcon")->isVisible());
    clickField();
    ASSERT_TRUE(waitFor([&] { return menuOpen(); }));
    EXPECT_TRUE(field->hasActiveFocus());
    EXPECT_EQ(menuLabels().size(), 4);
    EXPECT_EQ(highlighted(), -1);

    typeText(scene->view.get(), QStringLiteral("MATH"));
    EXPECT_EQ(menuLabels(), (QStringList{"Mathematics I", "Mathematics II"}));
    EXPECT_EQ(highlighted(), 0);
    EXPECT_EQ(controller->text(), QStringLiteral("MATH"));

    // Typing that matches nothing lists every entry again, with nothing highlighted.
    typeText(scene->view.get(), QStringLiteral("zz"));
    EXPECT_EQ(menuLabels().size(), 4);
    EXPECT_EQ(highlighted(), -1);

    QTest::keyClick(scene->view.get(), Qt::Key_Backspace);
    QTest::keyClick(scene->view.get(), Qt::Key_Backspace);
    typeText(scene->view.get(), QStringLiteral("ematics ii"));
    EXPECT_EQ(menuLabels(), QStringList{"Mathematics II"});
    clickEntry(QStringLiteral("Mathematics II"));
    EXPECT_EQ(chosen(), QStringList{"MATHS-2"});
    EXPECT_EQ(dropdown->property("selection").toString(), QStringLiteral("MATHS-2"));
    EXPECT_EQ(controller->text(), QStringLiteral("Mathematics II"));
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("Mathematics II"));
    EXPECT_FALSE(field->hasActiveFocus());
    EXPECT_TRUE(waitFor([&] { return !menuOpen(); }));
}

TEST_F(DropdownTest, AChoiceThatNoLongerMatchesTheTypedTextIsClearedWhenEditingEnds)
{
    create(true);
    clickField();
    ASSERT_TRUE(waitFor([&] { return menuOpen(); }));
    clickEntry(QStringLiteral("Chemistry"));
    ASSERT_EQ(dropdown->property("selection").toString(), QStringLiteral("CHEM"));

    // Type text another entry's value contains but the chosen one's does not, then leave the field.
    clickField();
    QTest::keyClick(scene->view.get(), Qt::Key_A, Qt::ControlModifier);
    typeText(scene->view.get(), QStringLiteral("phy"));
    QTest::mouseClick(scene->view.get(), Qt::LeftButton, {}, QmlScene::centreOf(scene->find("elsewhere")));
    ASSERT_TRUE(waitFor([&] { return !field->hasActiveFocus(); }));
    EXPECT_FALSE(dropdown->property("hasSelection").toBool());
    EXPECT_EQ(controller->text(), QString());
}

TEST_F(DropdownTest, APlainFieldOpensOnTapAcceptsNoTypingAndKeepsAPresetChoice)
{
    create(false, QStringLiteral("['2019', '2020', '2021']"));
    EXPECT_FALSE(scene->find("dropdownSearchIcon")->isVisible());
    clickField();
    ASSERT_TRUE(waitFor([&] { return menuOpen(); }));
    typeText(scene->view.get(), QStringLiteral("20"));
    EXPECT_EQ(field->property("text").toString(), QString());
    EXPECT_EQ(menuLabels().size(), 3);
    clickEntry(QStringLiteral("2020"));
    EXPECT_EQ(chosen(), QStringList{"2020"});
    EXPECT_EQ(controller->text(), QStringLiteral("2020"));
    EXPECT_EQ(scene->find("dropdownArrow")->property("name").toString(), QStringLiteral("keyboard_arrow_down"));
    clickField();
    ASSERT_TRUE(waitFor([&] { return menuOpen(); }));
    EXPECT_EQ(scene->find("dropdownArrow")->property("name").toString(), QStringLiteral("keyboard_arrow_up"));
}

TEST(DropdownPresetTest, AControllersTextIsTheInitialChoiceAndMalformedEntriesShowThePlaceholder)
{
    QmlScene scene(QStringLiteral(R"(
        Column {
            TextEditingController { id: year; text: "2020" }
            CustomDropdownButton { objectName: "preset"; label: "Year"; hint: "Select Year"; controller: year; entries: ["2019", "2020"] }
            CustomDropdownButton { objectName: "broken"; label: "Year"; hint: "Select Year"; entries: "2019" }
        })"));
    auto *preset = scene.find("preset");
    EXPECT_EQ(preset->property("selection").toString(), QStringLiteral("2020"));
    EXPECT_EQ(preset->findChild<QQuickItem *>(QStringLiteral("dropdownField"))->property("text").toString(),
              QStringLiteral("2020"));
    auto *broken = scene.find("broken");
    EXPECT_TRUE(broken->findChild<QQuickItem *>(QStringLiteral("dropdownPlaceholder"))->isVisible());
    EXPECT_FALSE(broken->findChild<QQuickItem *>(QStringLiteral("dropdownField"))->isVisible());
}

} // namespace
