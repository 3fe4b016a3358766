import QtQuick
import Tallyra
import Tallyra.Components

// Stands in for the profile and results tabs while the student's record cannot be had: says so and
// offers to try again (the screen also tries again by itself).
Rectangle {
    id: notice
    objectName: "recordUnavailable"

    signal retryRequested()

    color: AppTheme.pageBackground

    Column {
        anchors.centerIn: parent
        width: parent.width - 40
        spacing: 16

        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "cloud_off"
            size: 64
            color: AppTheme.mutedGrey
        }
        AppText {
            objectName: "recordUnavailableTitle"
            width: parent.width
            role: "displaySmall"
            bold: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: "Your results could not be loaded."
        }
        AppText {
            width: parent.width
            role: "headlineSmall"
            color: AppTheme.textGrey
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: "Check your connection and try again. Tallyra also tries again by itself."
        }
        CustomButton {
            objectName: "recordRetryButton"
            anchors.horizontalCenter: parent.horizontalCenter
            iconFirst: true
            text: "Try again"
            icon.name: "refresh"
            onClicked: notice.retryRequested()
        }
    }
}
