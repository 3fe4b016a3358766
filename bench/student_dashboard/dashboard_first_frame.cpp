// Signs in to the local stack, then opens a student's main screen and prints how long after the confirmed
// sign-in the profile's first complete frame (record fetched, profile laid out) was rendered, and the
// resident memory once the dashboard has been open for a second. bench/student_dashboard/run repeats it.
#include "../support/find_item.h"
#include "../support/stack_window.h"
#include "backend/auth_client.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <cstdio>

#include <qcoro/qcorotask.h>

namespace {

// Resident memory of this process in MB, from /proc.
long residentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong() / 1024;
    return -1;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QString htno = StackWindow::hallTicketNumber();
    StackWindow stack;
    tallyra::BackendClient &client = stack.client;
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
            std::printf("rss=%ld\n", residentMegabytes());
            std::fflush(stdout);
            QGuiApplication::exit(0);
        });
    });

    // Once start-up has settled, sign in and open the student's dashboard at once, as the login screen does.
    QTimer settle;
    settle.setInterval(20);
    QObject::connect(&settle, &QTimer::timeout, &app, [&] {
        const QString page = navigator.currentPage();
        if (page.isEmpty() || page == QLatin1String("SplashScreen"))
            return;
        settle.stop();
        [](tallyra::BackendClient &client, tallyra::Navigator &navigator, QElapsedTimer &sinceSignIn,
           QString htno) -> QCoro::Task<void> {
            try {
                co_await client.auth().signInWithPassword(qEnvironmentVariable("TALLYRA_BENCH_EMAIL"),
                                                          qEnvironmentVariable("TALLYRA_BENCH_PASSWORD"));
            } catch (const std::exception &error) {
                std::fprintf(stderr, "sign-in failed: %s\n", error.what());
                QGuiApplication::exit(1);
                co_return;
            }
            sinceSignIn.start();
            navigator.replaceAll(tallyra::destination::studentMainScreen(htno, QString()));
        }(client, navigator, sinceSignIn, htno);
    });
    settle.start();
    QTimer::singleShot(30000, &app, [] {
        std::fprintf(stderr, "the profile never showed\n");
        QGuiApplication::exit(1);
    });
    return QGuiApplication::exec();
}
