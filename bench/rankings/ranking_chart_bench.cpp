// Opens the college ranking against the local stack and prints, in ms: the time from the tap (the screen
// pushed) to the first frame showing the complete chart of the whole year, then for each semester tab the
// time from its tap to its complete chart, and the redraw alone (answer taken to its frame on screen).
// bench/rankings/run repeats it.
#include "../support/find_item.h"
#include "../support/stack_window.h"
#include "models/json_list_model.h"
#include "widgets/ranking_view/unit_ranking_state.h"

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

    constexpr int lastTab = 8;
    int tab = 0;
    QElapsedTimer sinceTap;
    QElapsedTimer sinceAnswer;
    tallyra::UnitRankingState *ranking = nullptr;

    QObject::connect(&window, &QQuickWindow::frameSwapped, &app, [&] {
        if (!sinceTap.isValid() || !ranking || ranking->loading() || !sinceAnswer.isValid())
            return;
        // Complete: the chart drawn, or nothing to chart in this answer.
        QQuickItem *figures = findItem(window.contentItem(), QStringLiteral("rankingFigures"));
        if (ranking->showsFigures() && !(figures && figures->isVisible()))
            return;
        if (tab == 0)
            std::printf("open=%.1f\n", sinceTap.nsecsElapsed() / 1e6);
        else
            std::printf("tab=%.1f redraw=%.1f\n", sinceTap.nsecsElapsed() / 1e6, sinceAnswer.nsecsElapsed() / 1e6);
        std::fflush(stdout);
        sinceTap.invalidate();
        if (tab == lastTab) {
            QGuiApplication::exit(0);
            return;
        }
        // The next tab's tap, once this frame is done.
        QTimer::singleShot(100, &app, [&] {
            ++tab;
            sinceAnswer.invalidate();
            sinceTap.start();
            ranking->setTabIndex(tab);
        });
    });

    // The screen's state is looked for between events, not frames.
    QTimer lookForState;
    lookForState.setInterval(0);
    QObject::connect(&lookForState, &QTimer::timeout, &app, [&] {
        QQuickItem *page = findItem(window.contentItem(), QStringLiteral("collegeRanking"));
        ranking = page ? page->findChild<tallyra::UnitRankingState *>() : nullptr;
        if (!ranking)
            return;
        lookForState.stop();
        QObject::connect(ranking, &tallyra::UnitRankingState::rowsChanged, &app, [&] { sinceAnswer.start(); });
        // The page is made while the first answer travels and may join the window after it.
        if (ranking->rows()->rowCount() > 0)
            sinceAnswer.start();
    });
    stack.signInOnceSettled([&] {
        sinceTap.start();
        navigator.push(tallyra::destination::collegeRanking(htno));
        lookForState.start();
    });

    QTimer::singleShot(120000, &app, [] {
        std::fprintf(stderr, "the ranking never completed\n");
        QGuiApplication::exit(1);
    });
    return QGuiApplication::exec();
}
