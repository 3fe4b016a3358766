import QtQuick
import Tallyra
import Tallyra.Account
import Tallyra.Components

// The welcome page ("/getStartedScreen"): the logo, a greeting and "Get Started" to role selection.
// Reached only by its route, so it is the root page and the back action closes the application.
Rectangle {
    id: page
    objectName: "getStartedPage"
    color: AppTheme.pageBackground

    Item {
        anchors.fill: parent
        anchors.margins: 20

        Column {
            id: greeting
            anchors.left: parent.left
            anchors.right: parent.right

            Item { width: 1; height: 200 }

            VectorAnimation {
                objectName: "getStartedLogo"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 150
                height: 150
                source: AppTheme.asset("assets/animations/BoltAnimation2.json")
            }

            Item { width: 1; height: 30 }

            IntroSpanText {
                objectName: "getStartedTitle"
                width: parent.width
                role: "displayLarge"
                bold: true
                horizontalAlignment: Text.AlignHCenter
                spans: [
                    { text: "Welcome To " },
                    { text: "Tallyra", color: AppTheme.accentGreen }
                ]
            }

            Item { width: 1; height: 10 }

            IntroSpanText {
                objectName: "getStartedText"
                width: parent.width
                role: "headlineMedium"
                horizontalAlignment: Text.AlignHCenter
                spans: [
                    { text: "Designed Exclusively for engineering students in " },
                    { text: "affiliated colleges", color: AppTheme.accentGreen, bold: true },
                    { text: " of " },
                    { text: "Karvell University ", color: AppTheme.accentGreen, bold: true },
                    { text: "to track results, rankings, and insights!" }
                ]
            }
        }

        CustomButton {
            objectName: "getStartedButton"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            text: "Get Started"
            icon.name: "arrow_forward"
            iconFirst: false
            onClicked: Navigator.pushRoute("/userRole")
        }
    }
}
