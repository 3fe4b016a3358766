import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// Shown instead of the app when the backend could not be set up at start: what went wrong, and a way to
// try again.
Rectangle {
    id: page
    objectName: "startupErrorPage"
    color: "#081118"

    property string details
    signal retryRequested()

    Material.theme: Material.Dark
    Material.accent: "#23C062"

    ColumnLayout {
        anchors.centerIn: parent
        width: parent.width - 48
        spacing: 16

        Label {
            Layout.fillWidth: true
            text: "Tallyra could not start"
            color: "white"
            font.pixelSize: 20
            font.bold: true
            horizontalAlignment: Text.AlignHCenter
        }
        Label {
            objectName: "startupErrorDetails"
            Layout.fillWidth: true
            text: page.details
            color: "#B0B8C0"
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
