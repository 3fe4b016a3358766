// The chart gallery (test-only): every chart on figures shaped like the backend's, one page at a time,
// checked for its sizes and saved as look-book pictures when TALLYRA_SCREENSHOT_DIR is set (tools/screenshots
// runs it under Xvfb).
#include "components_ui_support.h"
#include "widgets/charts/bar_chart_item.h"
#include "widgets/charts/cartesian_chart_item.h"
#include "widgets/charts/pie_chart_item.h"

#include <QDir>
#include <QQmlProperty>

using namespace tallyra;
using tallyra::test::waitFor;

namespace {

QString screenshotDir()
{
    return qEnvironmentVariable("TALLYRA_SCREENSHOT_DIR");
}

void save(const QImage &image, const QString &name)
{
    if (screenshotDir().isEmpty())
        return;
    QDir().mkpath(screenshotDir());
    EXPECT_TRUE(image.save(QDir(screenshotDir()).filePath(name))) << name.toStdString();
}

class Gallery {
public:
    explicit Gallery(const QString &page, const QVariantMap &extra = {})
    {
        theme::installAppFonts();
        view = std::make_unique<QQuickView>();
        test::attachComponentServices(*view);
        view->engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
        view->setResizeMode(QQuickView::SizeRootObjectToView);
        QVariantMap properties = extra;
        properties.insert(QStringLiteral("page"), page);
        view->setInitialProperties(properties);
        view->resize(360, 756);
        // The gallery is no part of the app: it is read from the tests' sources.
        view->setSource(
            QUrl::fromLocalFile(QStringLiteral(QT_TESTCASE_SOURCEDIR "/ui/charts_gallery/ChartGallery.qml")));
        for (const QQmlError &error : view->errors())
            ADD_FAILURE() << error.toString().toStdString();
        if (!view->rootObject())
            throw std::runtime_error("the gallery did not load");
        view->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        // The page at its own height.
        view->resize(360, int(view->rootObject()->implicitHeight()));
    }

    template <typename T = QQuickItem>
    T *find(const char *name) const
    {
        T *item = view->rootObject()->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(item, nullptr) << name;
        return item;
    }

    // Grabs once every animation has settled (gauges take 2 s).
    QImage settledGrab() const
    {
        for (QObject *animation : view->rootObject()->findChildren<QObject *>()) {
            if (animation->objectName().endsWith(QStringLiteral("GaugeAnimation")))
                EXPECT_TRUE(waitFor([&] { return !animation->property("running").toBool(); }));
        }
        for (auto *chart : view->rootObject()->findChildren<charts::ChartItem *>())
            EXPECT_TRUE(waitFor([&] { return !chart->animating(); }));
        return view->grabWindow();
    }

    std::unique_ptr<QQuickView> view;
};

TEST(ChartGallery, GaugesAndRing)
{
    Gallery gallery(QStringLiteral("gauges"));
    save(gallery.settledGrab(), QStringLiteral("charts-gauges.png"));
}

TEST(ChartGallery, BacklogsAreSquareWithTheirTooltip)
{
    Gallery gallery(QStringLiteral("backlogs"));
    auto *chart = gallery.find("galleryBacklogs");
    EXPECT_NEAR(chart->height(), chart->width(), 0.5);
    save(gallery.settledGrab(), QStringLiteral("charts-backlogs.png"));
    auto *bars = gallery.find<charts::BarChartItem>("backlogsChart");
    QTest::mouseMove(gallery.view.get(), bars->mapToScene(bars->barRect(3).center()).toPoint());
    ASSERT_TRUE(waitFor([&] { return bars->touchedIndex() == 3; }));
    save(gallery.settledGrab(), QStringLiteral("charts-backlogs-tooltip.png"));

    // Its help dialog, over the chart.
    auto *info = gallery.find("backlogsInfoButton");
    QTest::mouseClick(gallery.view.get(), Qt::LeftButton, {},
                      info->mapToScene(QPointF(info->width() / 2, info->height() / 2)).toPoint());
    auto *dialog = gallery.find<QObject>("backlogsHelpDialog");
    ASSERT_TRUE(waitFor([&] { return dialog->property("opened").toBool(); }));
    save(gallery.view->grabWindow(), QStringLiteral("charts-help-dialog.png"));
}

TEST(ChartGallery, PassRankingIsTallAndTurned)
{
    Gallery gallery(QStringLiteral("ranking"));
    auto *chart = gallery.find("galleryPassRanking");
    EXPECT_NEAR(chart->width() / chart->height(), 0.6, 0.01);
    auto *bars = gallery.find<charts::BarChartItem>("passPercentageChart");
    QTest::mouseMove(gallery.view.get(), bars->mapToScene(bars->barRect(0).center()).toPoint());
    ASSERT_TRUE(waitFor([&] { return bars->touchedIndex() == 0; }));
    save(gallery.settledGrab(), QStringLiteral("charts-pass-ranking.png"));
}

TEST(ChartGallery, DistributionCardsInBothForms)
{
    Gallery gallery(QStringLiteral("distribution"));
    auto *card = gallery.find("galleryDistributionCard");
    EXPECT_EQ(card->height(), 6 * 70);
    auto *bars = gallery.find<charts::BarChartItem>("distributionChart");
    QTest::mouseMove(gallery.view.get(), bars->mapToScene(bars->barRect(2).center()).toPoint());
    ASSERT_TRUE(waitFor([&] { return bars->touchedIndex() == 2; }));
    save(gallery.settledGrab(), QStringLiteral("charts-distribution.png"));
}

TEST(ChartGallery, ProgressionInBothViews)
{
    for (const bool cgpaView : {false, true}) {
        Gallery gallery(QStringLiteral("line"), {{QStringLiteral("cgpaView"), cgpaView}});
        auto *chart = gallery.find<charts::CartesianChartItem>("gradeChart");
        // The box: 15 in from each side, square.
        EXPECT_NEAR(chart->chartBox().width(), 360 - 30, 0.5);
        EXPECT_NEAR(chart->chartBox().height(), 360 - 30, 0.5);
        if (cgpaView) {
            // Pointing at semester 4 shows the values there.
            QTest::mouseMove(gallery.view.get(), chart->mapToScene(chart->pointAt(4, 6)).toPoint());
            ASSERT_TRUE(waitFor([&] { return chart->touchedIndex() == 4; }));
        }
        save(gallery.settledGrab(),
             cgpaView ? QStringLiteral("charts-line-cgpa.png") : QStringLiteral("charts-line-sgpa.png"));
    }
}

TEST(ChartGallery, ResultBreakdownWithATouchedSection)
{
    Gallery gallery(QStringLiteral("pie"));
    save(gallery.settledGrab(), QStringLiteral("charts-pie.png"));
    auto *pie = gallery.find<charts::PieChartItem>("resultPie");
    // Into the passed section, a little below 9 o'clock.
    const QPointF centre = pie->mapToScene(QPointF(pie->width() / 2, pie->height() / 2));
    QTest::mouseMove(gallery.view.get(), (centre + QPointF(-75, 10)).toPoint());
    ASSERT_TRUE(waitFor([&] { return pie->touchedIndex() == 3; }));
    save(gallery.settledGrab(), QStringLiteral("charts-pie-touched.png"));
}

} // namespace
