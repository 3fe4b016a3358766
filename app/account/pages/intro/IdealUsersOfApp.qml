import QtQuick
import Tallyra

// The content box of one timeline entry: rounded corners, 25 of margin, 20 of padding.
Item {
    id: box

    property color backgroundColor: AppTheme.deepGreen
    default property alias content: inner.data
    // Height the box needs for its content (margin and padding included).
    readonly property real neededHeight: inner.childrenRect.height + 2 * (25 + 20)

    Rectangle {
        objectName: "idealUsersBox"
        anchors.fill: parent
        anchors.margins: 25
        radius: 8
        color: box.backgroundColor

        Item {
            id: inner
            anchors.fill: parent
            anchors.margins: 20
        }
    }
}
