#pragma once

// Helpers for tests that tap Qt Quick items like a user.

#include "test_support.h"

#include <QQuickItem>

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

} // namespace tallyra::test
