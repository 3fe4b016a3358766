import QtQuick
import Tallyra

// One figure of the stats card: its value on a small raised card, its title below.
Column {
    id: box

    property var figure
    // The window is wider than 350: the wider margin.
    readonly property real margin: (Window.width > 350 || Window.width === 0) ? 15 : 8

    AppCard {
        width: value.implicitWidth + 28 + 2 * box.margin
        height: value.implicitHeight + 20 + 2 * box.margin
        color: "transparent"

        AppCard {
            anchors.fill: parent
            anchors.margins: box.margin
            color: AppTheme.raisedSurface
            radius: 10
            elevation: 10

            AppText {
                id: value
                objectName: "valueBoxValue"
                anchors.centerIn: parent
                role: "displaySmall"
                bold: true
                text: box.figure.value
                color: box.figure.color
            }
        }
    }
    AppText {
        objectName: "valueBoxTitle"
        anchors.horizontalCenter: parent.horizontalCenter
        role: "bodySmall"
        bold: true
        text: box.figure.label
    }
}
