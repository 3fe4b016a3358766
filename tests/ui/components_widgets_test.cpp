#include "components_ui_support.h"
#include "config/theme/app_theme.h"
#include "quick_support.h"
#include "widgets/custom_dropdown_button/text_editing_controller.h"

#include <QQmlProperty>
#include <QSignalSpy>

using namespace tallyra;
using tallyra::test::dragToRow;
using tallyra::test::listRow;
using tallyra::test::QmlScene;
using tallyra::test::waitFor;
using tallyra::test::wheelToRow;
using tallyra::test::whollyInside;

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

TEST_F(DropdownTest, EscapeClosesTheMenuAndLetsTheFieldGoWithItsHintShown)
{
    create(false);
    auto *shown = scene->find("dropdownShownText");
    EXPECT_EQ(shown->property("text").toString(), QStringLiteral("Select Subject"));
    clickField();
    ASSERT_TRUE(waitFor([&] { return menuOpen(); }));
    EXPECT_TRUE(shown->isVisible()) << "the hint goes while the menu is open";
    QTest::keyClick(scene->view.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitFor([&] { return !menuOpen(); }));
    EXPECT_FALSE(field->hasActiveFocus()) << "the field stays amber";
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->property("text").toString(), QStringLiteral("Select Subject"));
    EXPECT_EQ(colorOf(shown, "color"), AppTheme::mutedGrey());
}

TEST_F(DropdownTest, AChoiceTooLongForTheFieldIsShownWholeOnHover)
{
    const QString longName = QStringLiteral("Chaitanya Bharathi Institute of Technology and Science (Autonomous)");
    create(false, QStringLiteral("['CBIT', '%1']").arg(longName));
    clickField();
    ASSERT_TRUE(waitFor([&] { return menuOpen(); }));
    clickEntry(longName);
    ASSERT_TRUE(waitFor([&] { return !menuOpen(); }));
    auto *shown = scene->find("dropdownShownText");
    EXPECT_TRUE(shown->property("truncated").toBool());
    auto *tip = scene->find<QObject>("dropdownWholeText");
    EXPECT_FALSE(tip->property("visible").toBool());
    QTest::mouseMove(scene->view.get(), QmlScene::centreOf(field));
    ASSERT_TRUE(waitFor([&] { return tip->property("visible").toBool(); })) << "no tip over the cut choice";
    EXPECT_EQ(tip->property("text").toString(), longName);
    QTest::mouseMove(scene->view.get(), QPoint(10, 700));
    EXPECT_TRUE(waitFor([&] { return !tip->property("visible").toBool(); }));
}

// A menu longer than half the window, from a field near the top and from one near the bottom: it stays
// inside the window (opening upwards where there is no room below), and its last entry can be reached
// by the wheel, by dragging the list and by the arrow keys.
TEST(DropdownMenuTest, ALongMenuFitsInTheWindowAndEveryEntryCanBeReached)
{
    QStringList entries;
    for (int i = 1; i <= 20; ++i)
        entries << QStringLiteral("'College %1'").arg(i);
    const struct {
        const char *where;
        int y;
        bool upwards;
    } cases[] = {{"near the top", 40, false}, {"near the bottom", 640, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.where);
        QmlScene scene(QStringLiteral(R"(
            Item {
                property var chosen: []
                CustomDropdownButton {
                    objectName: "dropdown"; x: 50; y: %1; label: "Select College"; hint: "College"
                    entries: [%2]
                    onSelected: (value) => chosen = chosen.concat([value])
                }
            })")
                           .arg(c.y)
                           .arg(entries.join(QLatin1Char(','))));
        QWindow *window = scene.view.get();
        auto *dropdown = scene.find("dropdown");
        auto *field = scene.find("dropdownField");
        auto *list = scene.find("dropdownMenuList");
        const auto chosen = [&] { return scene.root()->property("chosen").toStringList(); };
        const auto open = [&] {
            QTest::mouseClick(window, Qt::LeftButton, {}, QmlScene::centreOf(field));
            return waitFor([&] { return dropdown->property("menuOpen").toBool() && list->height() > 0; });
        };

        ASSERT_TRUE(open());
        const QRectF menu = list->mapRectToScene(QRectF(0, 0, list->width(), list->height()));
        const QRectF fieldRect = field->mapRectToScene(QRectF(0, 0, field->width(), field->height()));
        EXPECT_TRUE(QRectF(0, 0, 360, 756).contains(menu)) << "the menu leaves the window";
        EXPECT_LE(menu.height(), 756 / 2);
        EXPECT_EQ(menu.bottom() <= fieldRect.top(), c.upwards) << "opens on the wrong side";
        EXPECT_TRUE(waitFor([&] { return listRow(list, 0) && whollyInside(listRow(list, 0), list); }))
            << "the first entry is not in sight";

        // The wheel brings the last entry into sight; a click chooses it.
        ASSERT_TRUE(wheelToRow(window, list, 19));
        QTest::mouseClick(window, Qt::LeftButton, {}, QmlScene::centreOf(listRow(list, 19)));
        ASSERT_TRUE(waitFor([&] { return chosen() == QStringList{QStringLiteral("College 20")}; }));

        // So does dragging the list up with the mouse.
        ASSERT_TRUE(waitFor([&] { return !list->isVisible(); }));
        ASSERT_TRUE(open());
        list->setProperty("contentY", 0);
        ASSERT_TRUE(dragToRow(window, list, 18));
        QTest::mouseClick(window, Qt::LeftButton, {}, QmlScene::centreOf(listRow(list, 18)));
        ASSERT_TRUE(waitFor([&] { return chosen().size() == 2; }));
        EXPECT_EQ(chosen().last(), QStringLiteral("College 19"));

        // And the down arrow, one entry at a time, with the highlighted one kept in sight.
        ASSERT_TRUE(waitFor([&] { return !list->isVisible(); }));
        ASSERT_TRUE(open());
        field->forceActiveFocus();
        for (int i = 0; i < 20; ++i)
            QTest::keyClick(window, Qt::Key_Down);
        EXPECT_EQ(list->property("currentIndex").toInt(), 19);
        ASSERT_TRUE(waitFor([&] { return listRow(list, 19) && whollyInside(listRow(list, 19), list); }));
        QTest::keyClick(window, Qt::Key_Return);
        ASSERT_TRUE(waitFor([&] { return chosen().size() == 3; }));
        EXPECT_EQ(chosen().last(), QStringLiteral("College 20"));
    }
}

// Several animations playing at once (the introduction's pages, app bars and the login header) each
// keep drawing and moving: none stays blank or frozen on a frame.
TEST(VectorAnimationTest, ManyPlayingAtOnceAllKeepMoving)
{
    QmlScene scene(QStringLiteral(R"(
        Rectangle {
            id: root
            color: AppTheme.pageBackground
            property int count: 0
            // Started a little apart, as pages and headers appear.
            Timer { interval: 37; repeat: true; running: root.count < 8; onTriggered: root.count++ }
            Row {
                Repeater {
                    model: root.count
                    VectorAnimation {
                        width: 45; height: 45
                        source: AppTheme.asset("assets/animations/BoltAnimation2.json")
                    }
                }
            }
        })"));
    ASSERT_TRUE(waitFor([&] { return scene.root()->property("count").toInt() == 8; }));
    const auto region = [](const QImage &image, int i) { return image.copy(i * 45, 0, 45, 45); };
    const QColor background = AppTheme::pageBackground();
    QList<QImage> seen[8];
    waitFor(
        [&] {
            const QImage image = scene.grab();
            bool allMoving = true;
            for (int i = 0; i < 8; ++i) {
                const QImage now = region(image, i);
                if (!seen[i].contains(now))
                    seen[i].append(now);
                allMoving = allMoving && seen[i].size() >= 4;
            }
            return allMoving;
        },
        std::chrono::seconds(8));
    for (int i = 0; i < 8; ++i) {
        EXPECT_GE(seen[i].size(), 4) << "animation " << i << " stopped moving";
        const QImage last = seen[i].last();
        bool drawn = false;
        for (int y = 0; y < last.height() && !drawn; ++y)
            for (int x = 0; x < last.width() && !drawn; ++x)
                drawn = !near(last.pixelColor(x, y), background);
        EXPECT_TRUE(drawn) << "animation " << i << " is blank";
    }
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
