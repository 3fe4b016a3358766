import QtQuick
import QtQuick.Controls
import Tallyra

// A text-button action of AppDialog: bold text in its colour ("Go Back" accent green, "Proceed" alert red).
Button {
    id: action

    property color color: AppTheme.accentGreen
    property string role: "headlineSmall"
    property bool bold: true

    flat: true
    implicitHeight: 40
    leftPadding: 12
    rightPadding: 12

    contentItem: AppText {
        role: action.role
        bold: action.bold
        text: action.text
        color: action.color
        horizontalAlignment: Text.AlignHCenter
    }

    background: Rectangle {
        radius: 20
        color: action.color
        opacity: action.down ? 0.16 : action.hovered ? 0.08 : 0
    }
}
