import QtQuick
import Tallyra

// One student's value in a comparison row, centred; the better one of the row is bold, in the student's
// colour, with an arrow (the mark does not rest on colour alone).
Row {
    id: value

    property string text
    property bool better: false
    property color betterColor: AppTheme.accentGreen

    spacing: 0
    layoutDirection: Qt.LeftToRight

    Item {
        width: Math.max(0, (value.width - figure.implicitWidth - mark.width) / 2)
        height: 1
    }
    AppText {
        id: figure
        objectName: "valueText"
        width: Math.min(implicitWidth, value.width - mark.width)
        role: "bodyLarge"
        bold: value.better
        color: value.better ? value.betterColor : AppTheme.textWhite
        elide: Text.ElideRight
        text: value.text
    }
    AppIcon {
        id: mark
        objectName: "betterMark"
        anchors.verticalCenter: figure.verticalCenter
        name: "arrow_drop_up"
        size: 20
        color: value.betterColor
        opacity: value.better ? 1 : 0
    }
}
