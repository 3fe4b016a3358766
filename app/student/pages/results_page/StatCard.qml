import QtQuick
import Tallyra

// A figure of a semester's card: the value in its colour above its grey label, on a raised card.
AppCard {
    id: card

    property var figure

    implicitWidth: Math.max(value.implicitWidth, label.implicitWidth) + 32
    implicitHeight: column.implicitHeight + 20
    color: AppTheme.raisedSurface
    radius: 10
    elevation: 10

    Column {
        id: column
        anchors.centerIn: parent

        AppText {
            id: value
            objectName: "statCardValue"
            anchors.horizontalCenter: parent.horizontalCenter
            role: "displaySmall"
            bold: true
            text: card.figure.value
            color: card.figure.color
        }
        AppText {
            id: label
            objectName: "statCardLabel"
            anchors.horizontalCenter: parent.horizontalCenter
            role: "headlineMedium"
            text: card.figure.label
            color: AppTheme.textGrey
        }
    }
}
