import QtQuick
import QtQuick.Controls
import Tallyra

// A flat button of the login form (mode switch, "Forgot Password?", "BACK", "Resend Code").
Button {
    id: button

    property color textColor: AppTheme.accentGreen
    property bool bold: true

    implicitHeight: 36
    leftPadding: 12
    rightPadding: 12
    topPadding: 0
    bottomPadding: 0
    flat: true

    contentItem: AppText {
        objectName: button.objectName + "Label"
        role: "headlineSmall"
        bold: button.bold
        text: button.text
        color: button.textColor
        horizontalAlignment: Text.AlignHCenter
    }

    background: Rectangle {
        radius: height / 2
        color: button.down ? AppTheme.deepGreen : AppTheme.textGrey
        opacity: button.down ? 0.7 : button.hovered ? 0.12 : 0
    }
}
