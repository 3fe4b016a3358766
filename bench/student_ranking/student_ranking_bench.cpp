// Opens the student ranking against a stack and prints: the time from the tap (the screen pushed) to the
// first frame showing the table of the whole year's passed students (server included), the size of that
// list, then for each keystroke of a search typed into the table's field the time from the key to the next
// frame, and the process's memory (resident now and at its peak) once the table is open and after the
// search. The rankings are for signed-in users: it signs in as the user the run script makes.
// bench/student_ranking/run repeats it.
#include "../support/find_item.h"
#include "../support/process_memory.h"
#include "../support/stack_window.h"
#include "pages/students_rankings/student_ranking_state.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <cstdio>

namespace {

QString memory()
{
    const ProcessMemory memory = ProcessMemory::now();
    return QStringLiteral("rss=%1 peak=%2").arg(memory.residentMb, 0, 'f', 1).arg(memory.peakMb, 0, 'f', 1);
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QString htno = StackWindow::hallTicketNumber();
    // What is typed: a name's start by default (TALLYRA_BENCH_SEARCH).
    const QString typed = qEnvironmentVariable("TALLYRA_BENCH_SEARCH", QStringLiteral("ravi"));
    StackWindow stack;
    MainHostWindow &window = stack.window;
    tallyra::Navigator &navigator = stack.navigator();

    QElapsedTimer sinceTap;
    QElapsedTimer sinceKey;
    tallyra::StudentRankingState *ranking = nullptr;
    QQuickItem *field = nullptr;
    qsizetype typedLength = 0;
    bool tableOpen = false;

    const auto typeNext = [&] {
        QTimer::singleShot(150, &app, [&] {
            if (typedLength == typed.size()) {
                std::printf("after-search %s\n", qPrintable(memory()));
                std::fflush(stdout);
                QGuiApplication::exit(0);
                return;
            }
            ++typedLength;
            sinceKey.start();
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, typed.mid(typedLength - 1, 1));
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, typed.mid(typedLength - 1, 1));
            QGuiApplication::sendEvent(&window, &press);
            QGuiApplication::sendEvent(&window, &release);
            window.contentItem()->update();
        });
    };

    QObject::connect(&window, &QQuickWindow::frameSwapped, &app, [&] {
        if (!sinceTap.isValid())
            return;
        if (!ranking) {
            QQuickItem *page = findItem(window.contentItem(), QStringLiteral("studentRanking"));
            ranking = page ? page->findChild<tallyra::StudentRankingState *>() : nullptr;
            if (!ranking)
                return;
        }
        if (!tableOpen) {
            QQuickItem *table = findItem(window.contentItem(), QStringLiteral("studentPagedTable"));
            QQuickItem *empty = findItem(window.contentItem(), QStringLiteral("noStudents"));
            if (ranking->loading() || !((table && table->isVisible()) || (empty && empty->isVisible())))
                return;
            tableOpen = true;
            std::printf("open=%.1f students=%d %s\n", sinceTap.nsecsElapsed() / 1e6, ranking->students()->count(),
                        qPrintable(memory()));
            std::fflush(stdout);
            field = findItem(window.contentItem(), QStringLiteral("studentSearchField"));
            if (!field || !field->isVisible()) {
                QGuiApplication::exit(0);
                return;
            }
            field->forceActiveFocus();
            typeNext();
            return;
        }
        if (!sinceKey.isValid())
            return;
        std::printf("key=%.2f\n", sinceKey.nsecsElapsed() / 1e6);
        std::fflush(stdout);
        sinceKey.invalidate();
        typeNext();
    });

    stack.signInOnceSettled([&] {
        sinceTap.start();
        navigator.push(tallyra::destination::studentRanking(htno));
    });

    QTimer::singleShot(180000, &app, [] {
        std::fprintf(stderr, "the student ranking never completed\n");
        QGuiApplication::exit(1);
    });
    return QGuiApplication::exec();
}
