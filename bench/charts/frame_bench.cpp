// Frame times of the charts in a real window: for every frame, the time from the end of the animation
// tick to the end of rendering (bindings, polish, the items' painting and upload, and the scene's render),
// on one thread (the basic render loop), so the figure is the whole cost of a frame.
//
//   charts_frame_bench            all three measurements
#include "config/theme/app_text_theme.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

namespace {

struct Frames {
    QList<double> milliseconds;

    void print(const char *what) const
    {
        if (milliseconds.isEmpty()) {
            std::printf("%-44s no frames\n", what);
            return;
        }
        QList<double> sorted = milliseconds;
        std::sort(sorted.begin(), sorted.end());
        const auto at = [&](double share) { return sorted[qsizetype(share * double(sorted.size() - 1))]; };
        std::printf("%-44s %4lld frames  median %6.2f ms  p95 %6.2f ms  max %6.2f ms\n", what, qlonglong(sorted.size()),
                    at(0.5), at(0.95), sorted.last());
    }
};

// A window showing a piece of QML that imports the app's modules.
std::unique_ptr<QQuickView> makeView(QSize size)
{
    auto view = std::make_unique<QQuickView>();
    view->engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    view->setResizeMode(QQuickView::SizeRootObjectToView);
    view->resize(size);
    return view;
}

QString writeQml(QTemporaryDir &dir, const char *name, const QString &body)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile out(path);
    out.open(QIODevice::WriteOnly);
    out.write("import QtQuick\nimport Tallyra\nimport Tallyra.Charts\n" + body.toUtf8());
    return path;
}

// Records the cost of every frame rendered while `running` holds.
Frames recordFrames(QQuickView &view, const std::function<bool()> &running)
{
    Frames frames;
    QElapsedTimer clock;
    const auto started = QObject::connect(
        &view, &QQuickWindow::afterAnimating, &view, [&] { clock.start(); }, Qt::DirectConnection);
    const auto ended = QObject::connect(
        &view, &QQuickWindow::afterRendering, &view,
        [&] {
            if (clock.isValid())
                frames.milliseconds.append(double(clock.nsecsElapsed()) / 1e6);
            clock.invalidate();
        },
        Qt::DirectConnection);
    QElapsedTimer limit;
    limit.start();
    while (running() && limit.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QObject::disconnect(started);
    QObject::disconnect(ended);
    return frames;
}

void waitExposed(QQuickView &view)
{
    QElapsedTimer limit;
    limit.start();
    while (!view.isExposed() && limit.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

QString numbers(int count, double seed)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list.append(QString::number(std::fmod(seed + i * 37.77, 100.0), 'f', 2));
    return QLatin1Char('[') + list.join(QLatin1Char(',')) + QLatin1Char(']');
}

QString labels(int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list.append(QStringLiteral("\"College %1\"").arg(i + 1));
    return QLatin1Char('[') + list.join(QLatin1Char(',')) + QLatin1Char(']');
}

void gaugeAnimation(QTemporaryDir &dir)
{
    const QString file = writeQml(
        dir, "Gauge.qml",
        QStringLiteral("Rectangle { color: AppTheme.pageBackground\n"
                       "  GpaGuageChart { id: gpa; objectName: 'gauge'; x: 80; y: 40; value: 9.12; caption: 'SGPA' }\n"
                       "  CredGuageChart { x: 140; y: 300; earned: 118; total: 160 } }"));
    auto view = makeView({360, 756});
    view->setSource(QUrl::fromLocalFile(file));
    view->show();
    waitExposed(*view);
    // Play it again from the start with the window up, and measure all 2 s of it.
    QObject *animation = view->rootObject()->findChild<QObject *>(QStringLiteral("gpaGaugeAnimation"));
    QMetaObject::invokeMethod(view->rootObject()->findChild<QObject *>(QStringLiteral("gauge")), "play");
    recordFrames(*view, [&] { return animation->property("running").toBool(); }).print("gauge animation (2 s)");
}

void rankingRedraw(QTemporaryDir &dir)
{
    const QString file = writeQml(
        dir, "Ranking.qml",
        QStringLiteral(
            "Rectangle { color: AppTheme.pageBackground\n"
            "  property var first: %1\n  property var second: %2\n  property bool flip: false\n"
            "  BarChartSample9 { width: 360; labels: %3; percentages: flip ? second : first; labelRoom: 90 } }")
            .arg(numbers(200, 3), numbers(200, 51), labels(200)));
    auto view = makeView({360, 756});
    view->setSource(QUrl::fromLocalFile(file));
    view->show();
    waitExposed(*view);
    QObject *chart = view->rootObject()->findChild<QObject *>(QStringLiteral("passPercentageChart"));
    Frames all;
    for (int round = 0; round < 10; ++round) {
        view->rootObject()->setProperty("flip", round % 2 == 0);
        const Frames frames = recordFrames(*view, [&] { return chart->property("animating").toBool(); });
        all.milliseconds += frames.milliseconds;
    }
    all.print("200-bar ranking change (10 × 150 ms)");
}

// Time from creating a window for a file to its first frame on screen.
double firstFrameOf(const QString &file)
{
    QElapsedTimer clock;
    clock.start();
    auto view = makeView({360, 756});
    bool swapped = false;
    QObject::connect(
        view.get(), &QQuickWindow::frameSwapped, view.get(), [&] { swapped = true; }, Qt::DirectConnection);
    view->setSource(QUrl::fromLocalFile(file));
    view->show();
    while (!swapped && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    return double(clock.nsecsElapsed()) / 1e6;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void firstFrame(QTemporaryDir &dir)
{
    // The same window and figures without the chart, to tell the chart's share from the window's; the
    // two alternate, after one window that pays the process' first-time costs.
    const QString figures =
        QStringLiteral("  property var names: %1\n  property var shares: %2\n").arg(labels(500), numbers(500, 7));
    const QString bare = writeQml(
        dir, "Bare.qml", QStringLiteral("Rectangle { id: page; color: AppTheme.pageBackground\n%1 }").arg(figures));
    const QString chart =
        writeQml(dir, "Year.qml",
                 QStringLiteral(
                     "Rectangle { id: page; color: AppTheme.pageBackground\n%1"
                     "  BarChartSample9 { width: 360; labels: page.names; percentages: page.shares; labelRoom: 90 } }")
                     .arg(figures));
    firstFrameOf(chart);
    QList<double> without, with;
    for (int round = 0; round < 7; ++round) {
        without.append(firstFrameOf(bare));
        with.append(firstFrameOf(chart));
    }
    std::printf("%-44s median %6.1f ms (window alone %6.1f ms: the chart %5.1f ms)\n",
                "500-bar chart to its first frame", median(with), median(without), median(with) - median(without));
}

} // namespace

int main(int argc, char **argv)
{
    // One thread: the render thread's work counts in the frame.
    qputenv("QSG_RENDER_LOOP", "basic");
    QGuiApplication app(argc, argv);
    tallyra::theme::installAppFonts();
    QTemporaryDir dir;
    std::printf("platform %s\n", qPrintable(QGuiApplication::platformName()));
    gaugeAnimation(dir);
    rankingRedraw(dir);
    firstFrame(dir);
    return 0;
}
