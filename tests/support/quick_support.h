#pragma once

// Helpers for tests that tap Qt Quick items like a user.

#include "test_support.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>

namespace tallyra::test {

// Waits (up to two seconds) until the item's centre lies inside every clipping ancestor: a card that grows
// with an animation and clips what it holds does not pass a tap to a button still outside its clip.
// Returns the centre in scene coordinates.
inline QPointF waitUntilUnclipped(QQuickItem *item)
{
    const auto centre = [item] { return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)); };
    waitFor(
        [&] {
            for (QQuickItem *up = item->parentItem(); up; up = up->parentItem()) {
                if (up->clip() && !up->contains(up->mapFromScene(centre())))
                    return false;
            }
            return true;
        },
        std::chrono::seconds(2));
    return centre();
}

// Turns the mouse wheel at a point of the window by a number of notches (120 each): down (towards the
// end of a list) when negative.
inline void wheel(QWindow *window, QPointF at, int notches)
{
    QWheelEvent event(at, window->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // Turns a little apart, as a hand makes them: lists ignore a turn stamped with the time of the last.
    static ulong timestamp = 0;
    timestamp += 300;
    event.setTimestamp(timestamp);
    QGuiApplication::sendEvent(window, &event);
}

// Whether the item lies wholly inside `frame` (another item, such as the list that clips it).
inline bool whollyInside(QQuickItem *item, QQuickItem *frame)
{
    const QRectF inFrame = item->mapRectToItem(frame, QRectF(0, 0, item->width(), item->height()));
    return QRectF(0, 0, frame->width(), frame->height()).adjusted(-0.5, -0.5, 0.5, 0.5).contains(inFrame);
}

// The delegate of a list view (ListView) for a model index, while it exists.
inline QQuickItem *listRow(QQuickItem *list, int index)
{
    auto *content = list->property("contentItem").value<QQuickItem *>();
    for (QQuickItem *row : content ? content->childItems() : QList<QQuickItem *>())
        if (row->property("index").isValid() && row->property("index").toInt() == index && row->isVisible())
            return row;
    return nullptr;
}

// Turns the wheel over a list view, a notch at a time, until its row `index` lies wholly inside it.
inline bool wheelToRow(QWindow *window, QQuickItem *list, int index, int notchesPerTurn = -1)
{
    const QPointF over = list->mapToScene(QPointF(list->width() / 2, list->height() / 2));
    for (int turn = 0; turn < 60; ++turn) {
        QQuickItem *row = listRow(list, index);
        if (row && whollyInside(row, list))
            return true;
        wheel(window, over, notchesPerTurn);
        waitFor([list] { return !list->property("moving").toBool(); }, std::chrono::seconds(2));
    }
    return false;
}

// Drags a list view's content up with the mouse (as a finger would) until its row `index` lies wholly
// inside it.
inline bool dragToRow(QWindow *window, QQuickItem *list, int index)
{
    for (int drag = 0; drag < 12; ++drag) {
        QQuickItem *row = listRow(list, index);
        if (row && whollyInside(row, list))
            return true;
        const QPoint from = list->mapToScene(QPointF(list->width() / 2, list->height() * 3 / 4)).toPoint();
        const int distance = int(list->height() / 2);
        QTest::mousePress(window, Qt::LeftButton, {}, from);
        for (int step = 1; step <= 8; ++step)
            QTest::mouseMove(window, from - QPoint(0, distance * step / 8), 15);
        QTest::mouseRelease(window, Qt::LeftButton, {}, from - QPoint(0, distance), 15);
        waitFor([list] { return !list->property("moving").toBool(); }, std::chrono::seconds(2));
    }
    return false;
}

} // namespace tallyra::test
