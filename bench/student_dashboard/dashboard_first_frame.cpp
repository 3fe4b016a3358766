// Signs in to the local stack, then opens a student's main screen and prints how long after the confirmed
// sign-in the profile's first complete frame (record fetched, profile laid out) was rendered, and the
// resident memory once the dashboard has been open for a second. bench/student_dashboard/run repeats it.
#include "../support/find_item.h"
#include "../support/process_memory.h"
#include "../support/stack_window.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QString htno = StackWindow::hallTicketNumber();
    StackWindow stack;
    MainHostWindow &window = stack.window;
    tallyra::Navigator &navigator = stack.navigator();

    QElapsedTimer sinceSignIn;
    bool measured = false;
    QObject::connect(&window, &QQuickWindow::frameSwapped, &app, [&] {
        if (measured || !sinceSignIn.isValid())
            return;
        QQuickItem *profile = findItem(window.contentItem(), QStringLiteral("profileStats"));
        if (!profile || !profile->isVisible() || profile->height() <= 0)
            return;
        measured = true;
        std::printf("%.1f\n", sinceSignIn.nsecsElapsed() / 1e6);
        QTimer::singleShot(1000, &app, [] {
            std::printf("rss=%.0f\n", ProcessMemory::now().residentMb);
            std::fflush(stdout);
            QGuiApplication::exit(0);
        });
    });

    // Signed in, the student's dashboard opens at once, as the login screen does.
    stack.signInOnceSettled([&] {
        sinceSignIn.start();
        navigator.replaceAll(tallyra::destination::studentMainScreen(htno, QString()));
    });
    QTimer::singleShot(30000, &app, [] {
        std::fprintf(stderr, "the profile never showed\n");
        QGuiApplication::exit(1);
    });
    return QGuiApplication::exec();
}
