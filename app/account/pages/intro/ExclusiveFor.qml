import QtQuick
import Tallyra

// One entry of the "who can benefit" timeline: a marker (a tick when suited, a cross otherwise) on a
// vertical line, and the entry's content box beside it.
Item {
    id: entry

    property bool first: false
    property bool suited: true
    property bool last: false
    default property alias content: contentBox.content

    readonly property color lineColor: suited ? AppTheme.accentGreen : AppTheme.alertRed
    readonly property real markerWidth: 40
    readonly property real markerHeight: 20

    // 200 high; an entry whose text needs more grows rather than cutting it off.
    implicitHeight: Math.max(200, contentBox.neededHeight)

    Rectangle {
        objectName: "timelineLineAbove"
        visible: !entry.first
        x: (entry.markerWidth - width) / 2
        y: 0
        width: 4
        height: marker.y
        color: entry.lineColor
    }

    Rectangle {
        id: marker
        objectName: "timelineMarker"
        x: 0
        y: (entry.height - height) / 2
        width: entry.markerWidth
        height: entry.markerHeight
        color: entry.suited ? AppTheme.deepGreen : AppTheme.deepRed

        AppIcon {
            anchors.centerIn: parent
            name: entry.suited ? "check" : "close"
            size: 18
            color: entry.lineColor
        }
    }

    Rectangle {
        objectName: "timelineLineBelow"
        visible: !entry.last
        x: (entry.markerWidth - width) / 2
        y: marker.y + marker.height
        width: 4
        height: entry.height - y
        color: entry.lineColor
    }

    IdealUsersOfApp {
        id: contentBox
        anchors.left: marker.right
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        backgroundColor: entry.suited ? AppTheme.deepGreen : AppTheme.deepRed
    }
}
