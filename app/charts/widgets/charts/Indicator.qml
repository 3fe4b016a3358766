import QtQuick
import Tallyra

// A legend row: a dot in the colour, then the label and " : " with the count, spread evenly over the row.
Item {
    id: indicator

    property color color
    property string text
    property var count: 0
    // A square instead of a circle (the app always shows circles).
    property bool isSquare: false
    property real size: 10

    implicitWidth: 200
    implicitHeight: Math.max(size, label.implicitHeight)

    Rectangle {
        id: mark
        anchors.verticalCenter: parent.verticalCenter
        width: indicator.size
        height: indicator.size
        radius: indicator.isSquare ? 0 : width / 2
        color: indicator.color
    }

    // The two texts with equal space before, between and after them.
    Item {
        id: texts
        anchors.left: mark.right
        anchors.leftMargin: 4
        anchors.right: parent.right
        height: parent.height
        readonly property real gap: Math.max(0, (width - label.width - figure.width) / 3)

        AppText {
            id: label
            objectName: "indicatorLabel"
            x: texts.gap
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, texts.width / 2)
            role: "headlineSmall"
            bold: true
            text: indicator.text + "  "
            color: AppTheme.textGrey
            elide: Text.ElideRight
        }
        AppText {
            id: figure
            objectName: "indicatorCount"
            x: label.x + label.width + texts.gap
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, texts.width / 2)
            role: "headlineSmall"
            bold: true
            text: " : " + indicator.count
            color: indicator.color
            elide: Text.ElideRight
        }
    }
}
