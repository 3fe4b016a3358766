import QtQuick
import QtQuick.Controls
import Tallyra

// The card's main button: a raised-surface pill whose highlight is text grey and whose press splash is
// deep green; a spinner replaces the label while the form waits for its handler.
Button {
    id: button

    property bool busy: false

    implicitWidth: 160
    implicitHeight: 44
    padding: 0

    contentItem: Item {
        AppText {
            objectName: button.objectName + "Label"
            anchors.centerIn: parent
            visible: !button.busy
            role: "headlineMedium"
            bold: true
            text: button.text
            color: AppTheme.textWhite
        }

        BusyIndicator {
            anchors.centerIn: parent
            width: 28
            height: 28
            running: button.busy
            visible: button.busy
        }
    }

    background: Rectangle {
        radius: height / 2
        color: AppTheme.raisedSurface

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: button.down ? AppTheme.deepGreen : AppTheme.textGrey
            opacity: button.down ? 0.7 : button.hovered ? 0.12 : 0
        }
    }
}
