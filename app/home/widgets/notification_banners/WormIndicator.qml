pragma ComponentBehavior: Bound
import QtQuick
import Tallyra

// Page dots (5 by 5, 5 apart, raised surface) with the active dot in text white, which stretches towards
// the next dot as the pager moves and then lets go of the last one.
Item {
    id: indicator

    property int count: 0
    // The pager's position in pages, fractional while it moves.
    property real position: 0

    readonly property real dot: 5
    readonly property real spacing: 5

    implicitWidth: count > 0 ? count * dot + (count - 1) * spacing : 0
    implicitHeight: dot

    Repeater {
        model: indicator.count
        Rectangle {
            required property int index
            x: index * (indicator.dot + indicator.spacing)
            width: indicator.dot
            height: indicator.dot
            radius: 16
            color: AppTheme.raisedSurface
        }
    }

    Rectangle {
        objectName: "activeDot"
        readonly property real step: indicator.dot + indicator.spacing
        readonly property real page: Math.max(0, Math.min(Math.floor(indicator.position), indicator.count - 1))
        readonly property real progress: Math.max(0, Math.min(indicator.position - page, 1))
        // The first half of a move stretches the head forward; the second pulls the tail after it.
        readonly property real head: page * step + Math.min(progress * 2, 1) * step
        readonly property real tail: page * step + Math.max(progress * 2 - 1, 0) * step
        x: tail
        width: head - tail + indicator.dot
        height: indicator.dot
        radius: 16
        color: AppTheme.textWhite
    }
}
