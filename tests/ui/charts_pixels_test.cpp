// The charts drawn offscreen at known sizes, probed at the points their geometry fixes: gauge arcs,
// the gender ring, pie sections, rounded bars over their tracks, tooltips and the line chart's views.
#include "components_ui_support.h"
#include "widgets/charts/bar_chart_item.h"
#include "widgets/charts/chart_values.h"
#include "widgets/charts/gauge_math.h"
#include "widgets/charts/pie_chart_item.h"

#include "core/json_value.h"

#include "config/theme/app_theme.h"

#include <QQmlProperty>
#include <numbers>

using namespace tallyra;
using tallyra::test::QmlScene;
using tallyra::test::waitFor;

namespace {

constexpr double pi = std::numbers::pi;

// Pixels within a small distance of a colour count as that colour (edges are antialiased).
bool near(QColor actual, QColor expected, int tolerance = 12)
{
    // Each channel is compared on its own and the limit counts as a match: a red off by 12 passes,
    // one off by 13 fails. Alpha is left out. A probe outside the image yields an invalid colour
    // whose channels read 0, so it compares like black.
    return std::abs(actual.red() - expected.red()) <= tolerance
           && std::abs(actual.green() - expected.green()) <= tolerance
           && std::abs(actual.blue() - expected.blue()) <= tolerance;
}

std::string nameOf(QColor color)
{
    // Gives the colour as #rrggbb for failure messages; the alpha is dropped.
    return color.name().toStdString();
}

// The point at an angle (degrees, clockwise from 3 o'clock) and radius around a centre.
QPoint polar(QPointF centre, double degrees, double radius)
{
    // Scene y grows downwards, so a rising angle turns clockwise on screen: from centre 100, 100
    // with radius 100, 90° gives 100, 200, below the centre. Angles past 360 simply wrap, which
    // lets the probes write 400 for 40° on an arc that runs through 3 o'clock.
    const double radians = degrees * pi / 180;
    return (centre + QPointF(std::cos(radians), std::sin(radians)) * radius).toPoint();
}

// Finds an item by name among the visual children (repeated delegates are not QObject children).
QQuickItem *findItem(QQuickItem *item, const QString &name)
{
    // The search is depth first and starts with the item itself, so the first match in child order
    // wins. Names that occur more than once need a narrower starting item.
    if (item->objectName() == name)
        return item;
    for (QQuickItem *child : item->childItems())
        if (QQuickItem *found = findItem(child, name))
            return found;
    // Null means that the name is nowhere below the item. One test relies on this to show that a
    // row was not created.
    return nullptr;
}

QPointF sceneCentre(QQuickItem *item)
{
    // The mapping goes through every ancestor, so the result can be used directly as a pixel
    // position in a grab or as a mouse position in the view.
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
}

// Waits until every gauge animation of the scene has come to rest.
void waitForRest(const QmlScene &scene, std::initializer_list<const char *> animations)
{
    // Several gauges in a scene share one animation name, so all matches are waited for, one after
    // the other, with up to ten seconds for each. The assertions return from this helper only; the
    // calling test goes on with its next statement.
    for (const char *name : animations) {
        QObject *animation = nullptr;
        for (QObject *candidate : scene.root()->findChildren<QObject *>(QString::fromLatin1(name))) {
            animation = candidate;
            ASSERT_TRUE(waitFor([&] { return !animation->property("running").toBool(); }, std::chrono::seconds(10)))
                << name;
        }
        // The pointer is still null when no object had the name. Without this check a renamed
        // animation would pass as being at rest, and the pixels would be probed in the middle of a
        // sweep.
        ASSERT_TRUE(animation) << name;
    }
}

// Put in front of each scene's QML. The line break at its end is needed, since an import must be
// closed before the root object and not every scene text starts on a new line.
const QString chartsImport = QStringLiteral("import Tallyra.Charts\n");

TEST(GaugePixels, GpaArcFillsFromFiveToTen)
{
    QmlScene scene(chartsImport + QStringLiteral(R"(
        Rectangle {
            color: AppTheme.pageBackground
            GpaGuageChart { objectName: "ten"; x: 20; y: 20; value: 10; caption: "SGPA" }
            GpaGuageChart { objectName: "five"; x: 20; y: 260; value: 5; caption: "CGPA" }
            GpaGuageChart { objectName: "middle"; x: 20; y: 500; value: 7.5; caption: "SGPA" }
        })"),
                   {260, 740});
    // The fill grows by animation, so a grab taken earlier would show an arc that is still short
    // of its target.
    waitForRest(scene, {"gpaGaugeAnimation"});
    const QImage image = scene.grab();
    const QColor green = AppTheme::accentGreen(), slate = AppTheme::slate(), background = AppTheme::pageBackground();
    // Angles near an end keep clear of the round cap. With a stroke of 20 on radius 100 the cap
    // reaches 10 past the end, about 6°, so for the middle gauge 258° is surely filled and 283°
    // surely track.
    const struct {
        const char *gauge;
        double degrees;
        QColor color;
    } probes[] = {
        // 10: the whole 270° horseshoe; its gap at the bottom stays empty.
        {"ten", 140, green},
        {"ten", 270, green},
        {"ten", 400, green},
        {"ten", 90, background},
        // 5: nothing over the track.
        {"five", 140, slate},
        {"five", 270, slate},
        {"five", 400, slate},
        // 7.5: 135°, ending at the top.
        {"middle", 140, green},
        {"middle", 258, green},
        {"middle", 283, slate},
        {"middle", 400, slate},
    };
    for (const auto &probe : probes) {
        // The angles are relative to each gauge, so its own centre is mapped to the scene first;
        // the three gauges can then share one table although they stand at different heights.
        auto *gauge = scene.find(probe.gauge);
        // The box is the gauge's 200 × 200: centre at 100, 100, the stroke centred on radius 100.
        const QPoint at = polar(gauge->mapToScene(QPointF(100, 100)), probe.degrees, 100);
        EXPECT_TRUE(near(image.pixelColor(at), probe.color))
            << probe.gauge << " at " << probe.degrees << "°: " << nameOf(image.pixelColor(at));
    }
    // The figure is looked up below its gauge because all three gauges hold an item of this name.
    // The text has two decimals even for a whole value.
    EXPECT_EQ(scene.find("ten")->findChild<QQuickItem *>(QStringLiteral("gpaGaugeFigure"))->property("text").toString(),
              "10.00");
    EXPECT_EQ(
        scene.find("five")->findChild<QQuickItem *>(QStringLiteral("gpaGaugeFigure"))->property("text").toString(),
        "5.00");
    EXPECT_EQ(
        scene.find("middle")->findChild<QQuickItem *>(QStringLiteral("gpaGaugeFigure"))->property("text").toString(),
        "7.50");
}

// The scale's two numbers sit under the arc's two ends, clear of the round caps, apart from each other.
TEST(GaugePixels, TheScaleReadsAsTwoNumbersUnderTheArcsEnds)
{
    QmlScene scene(chartsImport + QStringLiteral(R"(
        Rectangle {
            color: AppTheme.pageBackground
            GpaGuageChart { objectName: "gpa"; x: 20; y: 20; value: 8; caption: "SGPA" }
            CredGuageChart { objectName: "credits"; x: 60; y: 300; earned: 178; total: 178 }
        })"),
                   {260, 460});
    // Radius and stroke describe the arc as drawn in the gauge's own coordinates, with the centre
    // at radius, radius. The checks below are derived from them, so both gauge sizes go through
    // the same code.
    const struct {
        const char *gauge, *low, *high;
        double radius, stroke;
    } gauges[] = {{"gpa", "gpaGaugeLow", "gpaGaugeHigh", 100, 20},
                  {"credits", "creditsGaugeLow", "creditsGaugeTotal", 40, 10}};
    for (const auto &g : gauges) {
        SCOPED_TRACE(g.gauge);
        QQuickItem *gauge = scene.find(g.gauge);
        // Rectangles are taken in the gauge's coordinates, so where the gauge stands in the scene
        // does not matter. A missing item is recorded as a failure and gives an empty rectangle,
        // since a fatal assertion cannot be used in a lambda that returns a value.
        const auto rect = [&](const char *name) {
            auto *item = gauge->findChild<QQuickItem *>(QString::fromLatin1(name));
            EXPECT_TRUE(item) << name;
            return item ? item->mapRectToItem(gauge, QRectF(0, 0, item->width(), item->height())) : QRectF();
        };
        const QRectF low = rect(g.low), high = rect(g.high);
        // The arc ends 45° below the horizontal on both sides, where the horizontal and vertical
        // offsets are equal: radius × √2 / 2. For radius 100 that is 70.7, so the labels are
        // centred at x 29.3 and 170.7; for radius 40 it is 28.3, giving 11.7 and 68.3.
        const double endOffset = g.radius * std::numbers::sqrt2 / 2;
        EXPECT_NEAR(low.center().x(), g.radius - endOffset, 1);
        EXPECT_NEAR(high.center().x(), g.radius + endOffset, 1);
        // The end of the stroke's centre line lies at radius + offset, and half the stroke reaches
        // further down. For the large gauge the labels must start at 100 + 70.7 + 10 = 180.7 or
        // lower, for the small one at 40 + 28.3 + 5 = 73.3.
        for (const QRectF &label : {low, high})
            EXPECT_GE(label.top(), g.radius + endOffset + g.stroke / 2);
        EXPECT_GT(high.left() - low.right(), 15) << "the two numbers run together";
    }
}

// 80 of 160 credits fill half of the 270° arc, so amber ends at the top, 270°. A total of 0 has no
// share to compute: the arc stays empty and both numbers read 0.0, even though 12 credits were
// given as earned.
TEST(GaugePixels, CreditsHalfFills135DegreesAndAZeroTotalLeavesTheTrackEmpty)
{
    QmlScene scene(chartsImport + QStringLiteral(R"(
        Rectangle {
            color: AppTheme.pageBackground
            CredGuageChart { objectName: "half"; x: 20; y: 20; earned: 80; total: 160; color: AppTheme.amber }
            CredGuageChart { objectName: "none"; x: 20; y: 140; earned: 12; total: 0; color: AppTheme.amber }
        })"),
                   {200, 260});
    waitForRest(scene, {"creditsGaugeAnimation"});
    const QImage image = scene.grab();
    const QColor amber = AppTheme::amber(), slate = AppTheme::slate();
    // The cap of a stroke of 10 on radius 40 reaches 5 past the end, about 7°, so the probes at
    // 255° and 285° stand clear of the boundary at 270° on either side.
    const struct {
        const char *gauge;
        double degrees;
        QColor color;
    } probes[] = {
        {"half", 150, amber}, {"half", 255, amber}, {"half", 285, slate}, {"half", 390, slate},
        {"none", 150, slate}, {"none", 270, slate}, {"none", 390, slate},
    };
    for (const auto &probe : probes) {
        // The 80 × 80 box at the gauge's origin, the stroke centred on radius 40.
        const QPoint at = polar(scene.find(probe.gauge)->mapToScene(QPointF(40, 40)), probe.degrees, 40);
        EXPECT_TRUE(near(image.pixelColor(at), probe.color))
            << probe.gauge << " at " << probe.degrees << "°: " << nameOf(image.pixelColor(at));
    }
    // Both gauges contain the same item names, so the lookup starts from the gauge, not from the
    // scene.
    const auto textOf = [&](const char *gauge, const char *name) {
        return scene.find(gauge)->findChild<QQuickItem *>(QString::fromLatin1(name))->property("text").toString();
    };
    EXPECT_EQ(textOf("half", "creditsGaugeFigure"), "80.0");
    EXPECT_EQ(textOf("half", "creditsGaugeTotal"), "160.0");
    EXPECT_EQ(textOf("none", "creditsGaugeFigure"), "0.0");
    EXPECT_EQ(textOf("none", "creditsGaugeTotal"), "0.0");
}

TEST(GaugePixels, GenderRingGrowsTheMaleShareClockwiseFromThreeOClock)
{
    // A male share of 25 percent is a quarter of the full turn. Starting at 3 o'clock and going
    // clockwise it ends at 90°, so the probes at 80° and 100° stand on the two sides of that seam.
    const double sweep = charts::genderRingSweep(25);
    // The arc is shifted back by its own overhang, which puts the centre of the ring at 100, 100
    // of the canvas, the point the probes are measured from. The sweep is set directly on the arc,
    // so there is no gauge animation to wait for.
    QmlScene scene(chartsImport
                       + QStringLiteral(R"(
        Rectangle {
            color: AppTheme.pageBackground
            Item {
                objectName: "canvas"; x: 20; y: 20; width: 300; height: 300
                ProgressArc { configuration: ProgressArc.Gender; sweep: %1; x: -overhang; y: -overhang }
            }
        })")
                             .arg(sweep),
                   {340, 340});
    const QImage image = scene.grab();
    const QPointF centre = scene.find("canvas")->mapToScene(QPointF(100, 100));
    // The first entry names the pair type, and the braced entries after it are converted to that
    // type.
    for (const auto &[degrees, color] : {std::pair{10.0, AppTheme::skyBlue()},
                                         {80.0, AppTheme::skyBlue()},
                                         {100.0, AppTheme::rosePink()},
                                         {200.0, AppTheme::rosePink()},
                                         {350.0, AppTheme::rosePink()}}) {
        const QPoint at = polar(centre, degrees, 100);
        EXPECT_TRUE(near(image.pixelColor(at), color)) << degrees << "°: " << nameOf(image.pixelColor(at));
    }
}

// The sweep has to be at rest before the inputs change. Otherwise the first animation, started
// when the scene was created, could be taken for a replay.
TEST(GaugeAnimation, OnlyANewValueOrNewEarnedCreditsPlayTheSweepAgain)
{
    QmlScene scene(chartsImport + QStringLiteral(R"(
        Item {
            GpaGuageChart { objectName: "gpa"; value: 8; caption: "CGPA" }
            CredGuageChart { objectName: "credits"; y: 220; earned: 40; total: 160 }
        })"),
                   {220, 320});
    waitForRest(scene, {"gpaGaugeAnimation", "creditsGaugeAnimation"});
    auto *gpa = scene.find("gpa");
    auto *credits = scene.find("credits");
    auto *gpaAnimation = gpa->findChild<QObject *>(QStringLiteral("gpaGaugeAnimation"));
    auto *creditsAnimation = credits->findChild<QObject *>(QStringLiteral("creditsGaugeAnimation"));
    const auto running = [](QObject *animation) { return animation->property("running").toBool(); };

    // The same inputs again, or a new total alone: nothing moves.
    gpa->setProperty("value", 8.0);
    // The credits are written again with the value they already have, and the total really
    // changes. This separates the two inputs: earned credits start the animation, a total by
    // itself does not.
    credits->setProperty("earned", 40.0);
    credits->setProperty("total", 80.0);
    EXPECT_FALSE(running(gpaAnimation));
    EXPECT_FALSE(running(creditsAnimation));
    // The sweep still stands at 40 of 160, a quarter, and has not jumped to the half that 40 of
    // the new total of 80 would make.
    EXPECT_NEAR(credits->property("sweep").toDouble(), charts::creditsGaugeSweep(40, 160), 1e-9);

    // New ones start again from nothing towards the new target.
    gpa->setProperty("value", 9.0);
    // Both animations are checked right after the writes, without waiting, so a change has to
    // start them synchronously.
    credits->setProperty("earned", 60.0);
    EXPECT_TRUE(running(gpaAnimation));
    EXPECT_TRUE(running(creditsAnimation));
    // At rest the sweep for 8 was far above this limit. A value close to zero shows that the
    // animation restarts from an empty arc and does not continue from the old position.
    EXPECT_LT(gpa->property("sweep").toDouble(), 0.5);
    waitForRest(scene, {"gpaGaugeAnimation", "creditsGaugeAnimation"});
    EXPECT_NEAR(gpa->property("sweep").toDouble(), charts::gpaGaugeSweep(9), 1e-9);
    // The total of 80 set earlier takes effect now, together with the new credits: the target is
    // 60 of 80, not 60 of 160.
    EXPECT_NEAR(credits->property("sweep").toDouble(), charts::creditsGaugeSweep(60, 80), 1e-9);
}

// The absent pass figure counts as 100, so the shares add up to 130 and are scaled to the whole
// turn. Touching is driven by real mouse moves on the view, so hit testing is covered along with
// drawing.
TEST(PiePixels, AMissingPassPercentageDrawsAFullPassedSectionAndTouchEnlargesOnlyTheTouchedOne)
{
    QmlScene scene(chartsImport + QStringLiteral(R"(
        Rectangle {
            color: AppTheme.pageBackground
            PieChart { objectName: "pie"; x: 20; y: 20; width: 240; height: 240; fontFamily: AppTheme.fontFamily
                       figures: ({ fail_percentage: "30" }) }
        })"),
                   {280, 280});
    auto *pie = scene.find<charts::PieChartItem>("pie");
    ASSERT_TRUE(pie);
    const QPointF centre = sceneCentre(pie);
    // Failed takes 30 of 130 (83°) from 3 o'clock; passed, 100 of 130, the rest.
    const double failEnd = 30.0 / 130 * 360;
    QImage image = scene.grab();
    // At rest the ring covers radii 65 to 85 and leaves 50 and 95 empty, the hole and the outside.
    // The coloured probes stay away from the middle of their section, about 42° for failed and
    // 222° for passed, because the title is drawn there.
    const struct {
        double degrees, radius;
        QColor color;
    } probes[] = {
        {20, 65, AppTheme::alertRed()},
        {60, 85, AppTheme::alertRed()},
        {150, 65, AppTheme::accentGreen()},
        {300, 85, AppTheme::accentGreen()},
        {150, 50, AppTheme::pageBackground()},
        {150, 95, AppTheme::pageBackground()},
        // The 3-wide gap between the sections.
        {failEnd, 75, AppTheme::pageBackground()},
    };
    for (const auto &probe : probes) {
        const QPoint at = polar(centre, probe.degrees, probe.radius);
        EXPECT_TRUE(near(image.pixelColor(at), probe.color, 20))
            << probe.degrees << "° r " << probe.radius << ": " << nameOf(image.pixelColor(at));
    }

    // Hovering on passed makes it 40 thick; failed stays 30.
    QTest::mouseMove(scene.view.get(), polar(centre, 200, 75));
    // The index counts every section in drawing order, including those without a share: failed,
    // detained, malpractice, passed, not attempted. Passed is therefore 3 although only failed is
    // visible before it.
    ASSERT_TRUE(waitFor([&] { return pie->touchedIndex() == 3; }));
    ASSERT_TRUE(
        waitFor([&] { return near(scene.grab().pixelColor(polar(centre, 300, 95)), AppTheme::accentGreen()); }));
    // A fresh grab is needed, as the earlier image shows the pie before the hover. At radius 95
    // only an enlarged section has colour, so background at 40° proves that failed did not grow.
    image = scene.grab();
    EXPECT_TRUE(near(image.pixelColor(polar(centre, 40, 95)), AppTheme::pageBackground()));

    // Off the pie: every section back to 30.
    QTest::mouseMove(scene.view.get(), QPoint(2, 2));
    // The pointer is now inside the window but outside the pie item, which starts at 20, 20. An
    // index of -1 stands for no touched section.
    ASSERT_TRUE(waitFor([&] { return pie->touchedIndex() == -1; }));
    ASSERT_TRUE(
        waitFor([&] { return near(scene.grab().pixelColor(polar(centre, 300, 95)), AppTheme::pageBackground()); }));
}

TEST(BarPixels, BarsHaveRoundedEndsAndStandOverTheirTracks)
{
    QmlScene scene(chartsImport + QStringLiteral(R"(
        Column {
            Rectangle {
                width: 360; height: 360; color: AppTheme.pageBackground
                BarChartSample8 { objectName: "backlogs"; anchors.fill: parent; backlogData: ({ "3": "9" }) }
            }
            Rectangle {
                width: 360; height: 400; color: AppTheme.pageBackground
                BarChartSample9 { anchors.fill: parent; labels: ["College A", "College B"]; percentages: [50, 80] }
            }
        })"),
                   {360, 760});
    // The samples wrap the chart items, which are found by their own names; geometry such as
    // barRect is then asked of the chart and not of the sample.
    auto *backlogs = scene.find<charts::BarChartItem>("backlogsChart");
    auto *passes = scene.find<charts::BarChartItem>("passPercentageChart");
    ASSERT_TRUE(backlogs && passes);
    const QImage image = scene.grab();
    // The pixel a point of an item falls in.
    const auto scenePoint = [](QQuickItem *item, QPointF point) {
        // Rounding down gives the pixel that contains the point. Rounding to the nearest would
        // send 10.5 to pixel 11, which matters for the corner probes half a pixel inside the bar.
        const QPointF at = item->mapToScene(point);
        return QPoint(int(std::floor(at.x())), int(std::floor(at.y())));
    };

    // Semester 3's bar (9 of 15), its top corners rounded away; the other semesters draw nothing.
    const QRectF bar = backlogs->barRect(2);
    EXPECT_NEAR(bar.width(), 20, 0.01);
    EXPECT_NEAR(bar.height(), backlogs->plotRect().height() * 9 / 15, 0.5);
    EXPECT_TRUE(near(image.pixelColor(scenePoint(backlogs, {bar.center().x(), bar.top() + 3})), AppTheme::alertRed()));
    EXPECT_TRUE(
        near(image.pixelColor(scenePoint(backlogs, {bar.center().x(), bar.center().y()})), AppTheme::alertRed()));
    // A square corner would be alert red right at the corner.
    EXPECT_FALSE(
        near(image.pixelColor(scenePoint(backlogs, bar.topLeft() + QPointF(0.5, 0.5))), AppTheme::alertRed(), 30))
        << nameOf(image.pixelColor(scenePoint(backlogs, bar.topLeft() + QPointF(0.5, 0.5))));
    // A semester without a figure still has a rectangle, with no height, so indices keep matching
    // semesters.
    EXPECT_EQ(backlogs->barRect(0).height(), 0);

    // Turned a quarter: the first college's bar runs from the left, to half of its slate track.
    const QRectF first = passes->barRect(0);
    const QRectF second = passes->barRect(1);
    EXPECT_LT(first.center().y(), second.center().y());
    EXPECT_NEAR(first.height(), 15, 0.01);
    EXPECT_NEAR(first.width(), passes->plotRect().width() / 2, 0.5);
    EXPECT_TRUE(near(image.pixelColor(scenePoint(passes, {first.left() + first.width() / 2, first.center().y()})),
                     AppTheme::accentGreen()));
    // The bar ends at half of the track, and half a bar further on is three quarters of it, which
    // is past the fill but still on the track.
    EXPECT_TRUE(near(image.pixelColor(scenePoint(passes, {first.right() + first.width() / 2, first.center().y()})),
                     AppTheme::slate()));
    // The wider tolerance of 30 makes a negative check stricter: even a pixel that is only roughly
    // green counts as a square corner and fails. Here the rounded end is on the right, as the bar
    // grows in that direction.
    EXPECT_FALSE(near(image.pixelColor(scenePoint(passes, {first.right() - 0.5, first.top() + 0.5})),
                      AppTheme::accentGreen(), 30))
        << nameOf(image.pixelColor(scenePoint(passes, {first.right() - 0.5, first.top() + 0.5})));
}

TEST(BarPixels, TouchingABarShowsItsTooltipInsideTheChart)
{
    QmlScene scene(chartsImport + QStringLiteral(R"(
        Rectangle {
            color: AppTheme.pageBackground
            BarChartSample11 {
                anchors.fill: parent; title: "GPA Distribution"; categoryName: "GPA Range"; valueName: "Percentage"
                color: AppTheme.skyBlue; labels: ["9-10", "8-9", "7-8"]; percentages: [37.5, 100, 12.5]; totals: [48, 48, 48]
            }
        })"),
                   {360, 360});
    auto *chart = scene.find<charts::BarChartItem>("distributionChart");
    ASSERT_TRUE(chart);
    // The full bar: its tooltip cannot go 30 beyond its end and is kept inside instead.
    const QRectF full = chart->barRect(1);
    // The pointer goes to the middle of the bar, away from the edge where the tooltip is expected,
    // so the touch does not depend on the tooltip's position.
    QTest::mouseMove(scene.view.get(), chart->mapToScene(full.center()).toPoint());
    ASSERT_TRUE(waitFor([&] { return chart->touchedIndex() == 1; }));
    // The scene is grabbed again on each attempt, because the tooltip may be painted some time
    // after the touched index has changed.
    ASSERT_TRUE(waitFor([&] {
        const QImage image = scene.grab();
        // The tooltip's fill covers the end of the bar, within the chart's right edge.
        return near(image.pixelColor(chart->mapToScene(QPointF(chart->width() - 6, full.center().y())).toPoint()),
                    AppTheme::raisedSurface());
    }));
    // Leaving clears it.
    QTest::mouseMove(scene.view.get(), QPoint(1, 1));
    ASSERT_TRUE(waitFor([&] { return chart->touchedIndex() == -1; }));
}

// A chart shows its first figures without easing and eases only later changes. The test needs both
// halves, since the height measured at rest is the base for the comparison at the end.
TEST(ChartChanges, NewFiguresEaseInOver150Milliseconds)
{
    QmlScene scene(chartsImport + QStringLiteral(R"(
        Rectangle {
            color: AppTheme.pageBackground
            BarChartSample8 { objectName: "backlogs"; anchors.fill: parent; backlogData: ({ "1": "3" }) }
        })"),
                   {360, 360});
    auto *chart = scene.find<charts::BarChartItem>("backlogsChart");
    ASSERT_TRUE(chart);
    // Created with its figures: drawn at once.
    EXPECT_FALSE(chart->animating());
    const double fullHeight = chart->barRect(0).height();
    // Written through the QML property of the sample, so the new map takes the same route as a
    // change made by a screen. The assignment must start the animation before control returns
    // here.
    QQmlProperty::write(scene.find("backlogs"), QStringLiteral("backlogData"),
                        QVariantMap{{QStringLiteral("1"), QStringLiteral("6")}});
    EXPECT_TRUE(chart->animating());
    ASSERT_TRUE(waitFor([&] { return !chart->animating(); }));
    // 6 backlogs against 3 give exactly double the height only because both are drawn on the same
    // value scale.
    EXPECT_NEAR(chart->barRect(0).height(), 2 * fullHeight, 0.5);
}

// The SGPA line is level at 7 and the CGPA line at 9, so one probe on each height tells which view
// is drawn.
TEST(LineChartView, TheToggleSwitchesViewsAndTheCgpaLineTakesThePassedColour)
{
    QmlScene scene(chartsImport + QStringLiteral(R"(
        Rectangle {
            color: AppTheme.pageBackground
            LineChartSample2 {
                objectName: "progression"; width: 360
                sgpaData: ({ "1": "7.0", "2": "7.0", "3": "7.0", "4": "7.0" }); cgpa: 9; passed: true
            }
        })"),
                   {360, 500});
    auto *chart = scene.find<charts::CartesianChartItem>("gradeChart");
    auto *label = scene.find("viewToggleLabel");
    auto *toggle = scene.find("viewToggle");
    ASSERT_TRUE(chart && label && toggle);
    // Position 1.5 lies between two semesters, so the probe meets the line and not the dot of a
    // point. The positions are taken once and used for both views, which relies on the axes
    // staying the same when the view changes. 5.5 is beyond semester 4, the last one with an SGPA.
    const QPoint betweenSgpa = chart->mapToScene(chart->pointAt(1.5, 7)).toPoint();
    const QPoint betweenCgpa = chart->mapToScene(chart->pointAt(1.5, 9)).toPoint();
    const QPoint pastTheLast = chart->mapToScene(chart->pointAt(5.5, 9)).toPoint();

    EXPECT_EQ(label->property("text").toString(), "SGPA");
    EXPECT_EQ(label->property("color").value<QColor>(), AppTheme::materialGreen());
    QImage image = scene.grab();
    EXPECT_TRUE(near(image.pixelColor(betweenSgpa), AppTheme::accentGreen())) << nameOf(image.pixelColor(betweenSgpa));
    EXPECT_TRUE(near(image.pixelColor(betweenCgpa), AppTheme::pageBackground()))
        << nameOf(image.pixelColor(betweenCgpa));

    QTest::mouseClick(scene.view.get(), Qt::LeftButton, {}, QmlScene::centreOf(toggle));
    ASSERT_TRUE(waitFor([&] { return label->property("text").toString() == "CGPA"; }));
    EXPECT_EQ(label->property("color").value<QColor>(), AppTheme::amber());
    // The label may change before the line is repainted, so the pixels get a wait of their own.
    ASSERT_TRUE(waitFor([&] { return near(scene.grab().pixelColor(betweenCgpa), AppTheme::amber()); }));
    // The CGPA line ends with the last semester that has an SGPA.
    EXPECT_FALSE(near(scene.grab().pixelColor(pastTheLast), AppTheme::amber()));

    // Only the passed flag changes, with the CGPA view still open: the line has to turn red
    // without another click on the toggle.
    QQmlProperty::write(scene.find("progression"), QStringLiteral("passed"), false);
    ASSERT_TRUE(waitFor([&] { return near(scene.grab().pixelColor(betweenCgpa), AppTheme::alertRed()); }));

    QTest::mouseClick(scene.view.get(), Qt::LeftButton, {}, QmlScene::centreOf(toggle));
    ASSERT_TRUE(waitFor([&] { return label->property("text").toString() == "SGPA"; }));
}

TEST(ChartHelp, InformationButtonsOpenTheirDialogAndGotItClosesIt)
{
    // Each case holds the QML of a chart and the names of its parts. Adjacent literals join into
    // one string, and the help text is compared exactly, down to the space at the end of the first
    // one.
    const struct {
        const char *chart;
        const char *button;
        const char *dialog;
        const char *text;
    } cases[] = {
        {"BarChartSample8 { anchors.fill: parent }", "backlogsInfoButton", "backlogsHelpDialog",
         "This line chart represents your academic performance over semesters. The X-axis shows the semesters (1 to "
         "8), "
         "while the Y-axis indicates your backlog count in each semester. "},
        {"LineChartSample2 { width: parent.width }", "lineInfoButton", "lineHelpDialog",
         "This line chart represents your academic performance over semesters. The X-axis shows the semesters (1 to "
         "8), "
         "while the Y-axis indicates your grades (SGPA/CGPA). Switch between SGPA and CGPA using the toggle button."},
    };
    for (const auto &c : cases) {
        // Every case gets a new scene, so a dialog or overlay left from the previous chart cannot
        // take the clicks.
        QmlScene scene(
            chartsImport
                + QStringLiteral("Rectangle { color: AppTheme.pageBackground\n %1 }").arg(QString::fromLatin1(c.chart)),
            {360, 756});
        auto *button = scene.find(c.button);
        // A dialog is a popup, which is a QObject but not a visual item, so it is looked up with
        // the wider type.
        auto *dialog = scene.find<QObject>(c.dialog);
        ASSERT_TRUE(button && dialog);
        QTest::mouseClick(scene.view.get(), Qt::LeftButton, {}, QmlScene::centreOf(button));
        // The property turns true only once the opening transition is over. The button's position,
        // read further down, is then final and the click lands on it.
        ASSERT_TRUE(waitFor([&] { return dialog->property("opened").toBool(); })) << c.dialog;
        EXPECT_EQ(dialog->property("title").toString(), "Understanding the Line Chart");
        EXPECT_EQ(dialog->findChild<QObject *>(QStringLiteral("chartHelpText"))->property("text").toString(),
                  QString::fromLatin1(c.text));
        auto *gotIt = dialog->findChild<QQuickItem *>(QStringLiteral("chartHelpGotIt"));
        ASSERT_TRUE(gotIt);
        EXPECT_EQ(gotIt->property("text").toString(), "Got it!");
        const QPoint at = QmlScene::centreOf(gotIt);
        QTest::mouseClick(scene.view.get(), Qt::LeftButton, {}, at);
        // Visible stays true while the closing transition runs, so this waits for the dialog to be
        // gone and not merely on its way out.
        ASSERT_TRUE(waitFor([&] { return !dialog->property("visible").toBool(); })) << c.dialog;
    }
}

TEST(PieLegend, RowsFollowTheFigures)
{
    QmlScene scene(chartsImport + QStringLiteral(R"(
        Rectangle {
            color: AppTheme.pageBackground
            PieChartSample3 {
                objectName: "pie"; width: 360
                figures: ({ total_appeared: 110, total_students: 120, pass_count: 90, fail_count: 20, det_count: 0, mal_count: 2 })
            }
        })"),
                   {360, 400});
    // The strength row shows the 110 who appeared, not the 120 students. The space and colon
    // before each number belong to the text.
    for (const auto &[row, count] : {std::pair{"legendStrength", " : 110"},
                                     {"legendPassed", " : 90"},
                                     {"legendFailed", " : 20"},
                                     {"legendMalpractice", " : 2"}}) {
        // The rows are repeated delegates, so they are reached through the visual tree; inside a
        // row the ordinary object lookup works again.
        auto *indicator = findItem(scene.root(), QString::fromLatin1(row));
        ASSERT_TRUE(indicator) << row;
        EXPECT_EQ(indicator->findChild<QQuickItem *>(QStringLiteral("indicatorCount"))->property("text").toString(),
                  QString::fromLatin1(count))
            << row;
    }
    // A count of 0 gives no row at all, which is why the result must be null and not a hidden
    // item.
    EXPECT_EQ(findItem(scene.root(), QStringLiteral("legendDetained")), nullptr);
    EXPECT_EQ(findItem(scene.root(), QStringLiteral("legendPassed"))
                  ->findChild<QQuickItem *>(QStringLiteral("indicatorLabel"))
                  ->property("text")
                  .toString(),
              "Passed  ");
}

} // namespace

namespace {

// Figures handed over as the reply's JsonValue, through a view property as the screens do, keep their
// JSON type all the way to the rules; a map built in QML cannot (its whole numbers become decimals).
TEST(ChartFigures, AReplysFiguresReachTheRulesWithTheirJsonType)
{
    QmlScene scene(chartsImport + QStringLiteral(R"(
        Rectangle {
            property var sgpa
            property var breakdown
            color: AppTheme.pageBackground
            LineChartSample2 { objectName: "line"; width: 360; sgpaData: parent.sgpa }
            PieChartSample2 { objectName: "pieCard"; y: 400; width: 360; figures: parent.breakdown }
        })"),
                   {360, 700});
    // The values are set after the scene exists, so they arrive through the bindings on the
    // parent. The four semesters cover a decimal in a string, a whole number, a decimal number and
    // a text that is no number.
    scene.root()->setProperty(
        "sgpa", QVariant::fromValue(JsonValue::parse(QByteArray(R"({"1":"8.25","2":8,"3":7.5,"4":"NA"})"))));
    scene.root()->setProperty(
        "breakdown", QVariant::fromValue(JsonValue::parse(QByteArray(R"({"pass_percentage":75,"fail_percentage":12.5,)"
                                                                     R"("det_percentage":"12.50","mal_percentage":0,)"
                                                                     R"("total_students":8,"det_count":1})"))));
    // The x of a point is its semester, so the list names the semesters that were plotted: 2 drops
    // out for its whole number and 4 for its text.
    QStringList plotted;
    for (const QVariant &point : scene.find<QQuickItem>("line")->property("sgpaPoints").toList())
        plotted << QString::number(point.toPointF().x());
    EXPECT_EQ(plotted, (QStringList{"1", "3"})) << "a whole-number SGPA plots nothing";

    auto *pie = findItem(scene.root(), QStringLiteral("resultPie"));
    ASSERT_TRUE(pie);
    QStringList titles;
    // Titles come in section order: failed, detained, malpractice, passed, not attempted. The
    // number 12.5 and the string "12.50" differ in their titles because the string keeps its
    // digits. The last title is empty as the reply has no such figure.
    for (const charts::PieSection &section : qobject_cast<charts::PieChartItem *>(pie)->shownSections())
        titles << section.title;
    // A zero sent is titled like any other figure; an absent one with nothing to fall back to is not.
    EXPECT_EQ(titles, (QStringList{"12.5%", "12.50%", "0%", "75%", ""}));
}

} // namespace

namespace {

// Shares short of 100 leave the rest of the ring an empty slate track (a subject whose detained share is
// not among the figures must not look complete), and titles of small or empty sections stand apart from
// each other, inside the item.
TEST(PiePixels, FiguresShortOfAHundredLeaveAnEmptyTrackAndSmallTitlesStandApart)
{
    QmlScene scene(chartsImport + QStringLiteral(R"(
        Rectangle {
            color: AppTheme.pageBackground
            PieChart { objectName: "short"; width: 300; height: 260; fontFamily: AppTheme.fontFamily
                       figures: ({ pass_percentage: 66.67, fail_percentage: "0.00" }) }
            PieChart { objectName: "small"; y: 270; width: 300; height: 260; fontFamily: AppTheme.fontFamily
                       figures: ({ fail_percentage: "2.93", det_percentage: "1.38", mal_percentage: "0.50",
                                   pass_percentage: "95.19", not_attempted_percentage: "0.00" }) }
        })"),
                   {300, 540});
    auto *shortPie = scene.find<charts::PieChartItem>("short");
    auto *smallPie = scene.find<charts::PieChartItem>("small");
    ASSERT_TRUE(shortPie && smallPie);
    const QImage image = scene.grab();
    const QPointF centre = sceneCentre(shortPie);
    // Passed covers two thirds of the turn from 3 o'clock (its title in the middle); the last third is track.
    EXPECT_TRUE(near(image.pixelColor(polar(centre, 60, 75)), AppTheme::accentGreen()))
        << nameOf(image.pixelColor(polar(centre, 60, 75)));
    // 66.67 percent of 360° is 240°, and the failed share of 0.00 adds nothing, so everything from
    // 240° back to 3 o'clock is track. Radius 75 is the middle of the ring.
    for (const double degrees : {260.0, 300.0, 350.0})
        EXPECT_TRUE(near(image.pixelColor(polar(centre, degrees, 75)), AppTheme::slate()))
            << degrees << "°: " << nameOf(image.pixelColor(polar(centre, degrees, 75)));

    for (auto *pie : {shortPie, smallPie}) {
        QList<QRectF> titles;
        // A section without a title has an empty rectangle, which must not count in the
        // comparison. A figure of 0.00 that was sent does have a title, so the first pie has two
        // and the second five.
        for (const QRectF &rect : pie->titleRects()) {
            if (!rect.isEmpty())
                titles.append(rect);
        }
        EXPECT_EQ(titles.size(), pie == shortPie ? 2 : 5);
        for (qsizetype i = 0; i < titles.size(); ++i) {
            EXPECT_TRUE(QRectF(0, 0, pie->width(), pie->height()).contains(titles[i]))
                << pie->objectName().toStdString();
            // Each pair is compared once. In the second pie the shares 2.93, 1.38 and 0.50 span
            // only about 10.5°, 5° and 1.8°, or some 14, 7 and 2 along radius 75, so titles placed
            // simply at the middle of their sections would overlap.
            for (qsizetype j = i + 1; j < titles.size(); ++j)
                EXPECT_FALSE(titles[i].intersects(titles[j]))
                    << pie->objectName().toStdString() << " " << i << "/" << j;
        }
    }
}

} // namespace

namespace {

// Nine long college names on a distribution card: every label stays within its group's share of the
// axis, apart from its neighbours and clear of the axis name; a cut one is named whole on hover.
TEST(BarLabels, NineLongNamesStayApartAndACutOneIsNamedWholeOnHover)
{
    QmlScene scene(chartsImport + QStringLiteral(R"(
        Rectangle {
            color: AppTheme.pageBackground
            BarChartSample11 {
                width: 350; height: 500
                labels: ["Penna Institute of Engineering and Technology", "Sahyadri College of Engineering for Women",
                         "Tirumala College of Engineering for Women", "Godavari Institute of Science and Technology",
                         "Krishna Engineering College", "Nallamala Institute of Technology", "Ramappa College of Engineering",
                         "Warangal Fort Institute of Engineering and Technology", "Yadadri Engineering College"]
                percentages: [90, 85, 80, 75, 70, 65, 60, 55, 50]
                totals: [60, 60, 60, 60, 60, 60, 60, 60, 60]
                title: "College Performance"; categoryName: "Colleges"; valueName: "Pass Percentage"
                color: AppTheme.skyBlue
            }
        })"),
                   {360, 520});
    auto *bars = scene.find<charts::BarChartItem>("distributionChart");
    ASSERT_TRUE(bars);
    const QList<charts::CartesianChartItem::CategoryLabel> labels = bars->categoryLabels();
    ASSERT_EQ(labels.size(), 9);
    int cut = -1;
    for (qsizetype i = 0; i < labels.size(); ++i) {
        // The strip at the left edge of the chart box is kept for the axis name, and no label may
        // begin inside it.
        EXPECT_GE(labels[i].rect.left(), bars->chartBox().left() + charts::ChartAxis::nameRoom) << "over the axis name";
        // The bars are turned, so the labels follow each other from top to bottom, and each must
        // start at least 3 below the end of the one before.
        if (i > 0)
            EXPECT_GE(labels[i].rect.top(), labels[i - 1].rect.bottom() + 3) << labels[i].text.toStdString();
        // Keeps the first shortened label. It must exist before it is used as an index below,
        // hence the fatal assertion after the loop.
        if (labels[i].cut && cut < 0)
            cut = int(i);
    }
    ASSERT_GE(cut, 0) << "names this long are cut in 60 of room";
    EXPECT_TRUE(labels[cut].text.endsWith(QChar(0x2026)));
    // The pointer goes to the label and not to the bar; hovering a shortened name must touch the
    // bar with the same index.
    QTest::mouseMove(scene.view.get(), bars->mapToScene(labels[cut].rect.center()).toPoint());
    EXPECT_TRUE(waitFor([&] { return bars->touchedIndex() == cut; }));
}

} // namespace

namespace {

// A tooltip goes with its bar: when the page scrolls the chart away under a pointer at rest, nothing
// stays touched.
TEST(BarTooltips, ScrollingThePageAwayClearsTheTouchedBar)
{
    QmlScene scene(chartsImport + QStringLiteral(R"(
        Flickable {
            contentHeight: 1600
            BarChartSample11 {
                width: 340; height: 340
                labels: ["1", "2", "3"]; percentages: [40, 60, 80]; totals: [10, 10, 10]
                title: "Backlog Distribution"; categoryName: "Backlog Count"; valueName: "Percentage"
            }
        })"),
                   {360, 700});
    auto *bars = scene.find<charts::BarChartItem>("distributionChart");
    ASSERT_TRUE(bars);
    QTest::mouseMove(scene.view.get(), bars->mapToScene(bars->barRect(1).center()).toPoint());
    ASSERT_TRUE(waitFor([&] { return bars->touchedIndex() == 1; }));
    // Scrolling by 500 moves the chart, 340 high, completely above the view. No mouse event is
    // sent, so the touched bar has to be cleared by the scrolling alone.
    scene.root()->setProperty("contentY", 500);
    EXPECT_TRUE(waitFor([&] { return bars->touchedIndex() == -1; }));
}

} // namespace
