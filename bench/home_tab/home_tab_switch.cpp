// Signs in to the local stack, opens a student's main screen, waits until its record is in and the hub
// behind the profile tab has its banners, then taps the Home tab like a user and prints how long after
// the tap the first frame showing the whole hub was rendered. bench/home_tab/run repeats it.
#include "../support/find_item.h"
#include "../support/stack_window.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>
#include <cstdio>

namespace {

QPoint centreOf(QQuickItem *item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

// The hub as the user sees it when done: shown and laid out with its tiles and the banners' band. (The
// indicator then glides under Home for its 400 ms, which is the bar's animation, not waiting.)
bool hubComplete(QQuickItem *root)
{
    QQuickItem *home = findItem(root, QStringLiteral("home"));
    QQuickItem *lastTile = home ? findItem(home, QStringLiteral("tile Gender Ratio")) : nullptr;
    return home && lastTile && home->isVisible() && home->height() > 0 && lastTile->width() > 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QString htno = StackWindow::hallTicketNumber();
    StackWindow stack;
    MainHostWindow &window = stack.window;

    QElapsedTimer sinceTap;
    bool measured = false;
    QObject::connect(&window, &QQuickWindow::frameSwapped, &app, [&] {
        if (measured || !sinceTap.isValid() || !hubComplete(window.contentItem()))
            return;
        measured = true;
        std::printf("%.1f\n", sinceTap.nsecsElapsed() / 1e6);
        std::fflush(stdout);
        QTimer::singleShot(0, &app, [] { QGuiApplication::exit(0); });
    });

    // Taps Home once the profile shows and the hub kept behind it has its banners.
    QTimer ready;
    ready.setInterval(20);
    QObject::connect(&ready, &QTimer::timeout, &app, [&] {
        QQuickItem *root = window.contentItem();
        QQuickItem *profile = findItem(root, QStringLiteral("profileStats"));
        QQuickItem *strip = findItem(root, QStringLiteral("bannerStrip"));
        QObject *bannerState = strip ? strip->findChild<QObject *>() : nullptr;
        if (!profile || !profile->isVisible() || !bannerState || bannerState->property("loading").toBool())
            return;
        ready.stop();
        // Let the profile's own animations start, as a user would look at it first.
        QTimer::singleShot(500, &app, [&] {
            QQuickItem *tab = findItem(window.contentItem(), QStringLiteral("homeTabButton"));
            sinceTap.start();
            QTest::mouseClick(&window, Qt::LeftButton, {}, centreOf(tab));
        });
    });

    stack.signInOnceSettled([&] {
        stack.navigator().replaceAll(tallyra::destination::studentMainScreen(htno, QString()));
        ready.start();
    });
    QTimer::singleShot(30000, &app, [] {
        std::fprintf(stderr, "the hub never showed\n");
        QGuiApplication::exit(1);
    });
    return QGuiApplication::exec();
}
