import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tallyra

// Shown instead of the app when the backend could not be set up at start: what went wrong, and a way to
// try again.
Rectangle {
    id: page
    objectName: "startupErrorPage"
    color: AppTheme.pageBackground

    property string details
    signal retryRequested()

    Material.theme: Material.Dark
    Material.accent: AppTheme.accentGreen

    ColumnLayout {
        anchors.centerIn: parent
        width: parent.width - 48
        spacing: 16

        Label {
            Layout.fillWidth: true
            text: "Tallyra could not start"
            color: AppTheme.textWhite
            font.pixelSize: 20
            font.bold: true
            horizontalAlignment: Text.AlignHCenter
        }
        Label {
            objectName: "startupErrorDetails"
            Layout.fillWidth: true
            text: page.details
            color: AppTheme.textGrey
            font.pixelSize: 14
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }
        Button {
            objectName: "startupRetryButton"
            Layout.alignment: Qt.AlignHCenter
            text: "Try again"
            onClicked: page.retryRequested()
        }
    }
}
