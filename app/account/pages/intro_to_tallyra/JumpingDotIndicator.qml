pragma ComponentBehavior: Bound
import QtQuick
import Tallyra

// One dot per page; the current dot follows the pages as they move and jumps (up to twice its size and
// 20 above the row) half way between two pages.
Item {
    id: indicator

    property int count: 0
    // Page position, fractional while the pages move.
    property real position: 0

    readonly property real dotSize: 10
    readonly property real spacing: 8
    // 0 at rest on a page, 1 half way between two.
    readonly property real jump: 1 - Math.abs(2 * (position - Math.floor(position)) - 1)

    implicitWidth: count > 0 ? count * dotSize + (count - 1) * spacing : 0
    implicitHeight: dotSize

    Repeater {
        model: indicator.count

        Rectangle {
            required property int index
            objectName: "inactiveDot"
            x: index * (indicator.dotSize + indicator.spacing)
            width: indicator.dotSize
            height: indicator.dotSize
            radius: 10
            color: AppTheme.slate
        }
    }

    Rectangle {
        objectName: "activeDot"
        x: Math.max(0, Math.min(indicator.count - 1, indicator.position)) * (indicator.dotSize + indicator.spacing)
        y: -20 * indicator.jump
        width: indicator.dotSize
        height: indicator.dotSize
        radius: 10
        scale: 1 + indicator.jump
        color: AppTheme.accentGreen
    }
}
