import QtQuick
import QtQuick.Controls
import Tallyra
import Tallyra.Account

// The login screen: the last step of enrolment. Records who enrolled, then signs the user in, up, or
// through password recovery, and opens his main screen.
Item {
    id: screen
    objectName: "loginScreen"

    // Inputs, from the role page (a user who is not a student) or from enrolment (a student).
    required property string hallTicketNumber
    required property string name
    required property bool showHallTicket
    required property bool isStudent

    LoginScreenState {
        id: pageState
        objectName: "loginScreenState"
        hallTicketNumber: screen.hallTicketNumber
        name: screen.name
        isStudent: screen.isStudent
    }

    Rectangle {
        anchors.fill: parent
        color: AppTheme.pageBackground
    }

    AppBar {
        id: appBar
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        title: "Tallyra Login"

        leading: [
            ToolButton {
                objectName: "loginAppsButton"
                width: 48
                height: 48
                background: Item {}
                contentItem: Item {
                    Image {
                        anchors.centerIn: parent
                        width: 10
                        height: 10
                        sourceSize.width: 40
                        sourceSize.height: 40
                        source: AppTheme.asset("assets/icons/AppsIcon.svg")
                    }
                }
                onClicked: pageState.openUserRole()
            }
        ]
    }

    Item {
        id: body
        anchors.top: appBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        BusyIndicator {
            objectName: "loginLoadingIndicator"
            anchors.centerIn: parent
            running: pageState.loading
            visible: pageState.loading
        }

        AppText {
            objectName: "loginLoadError"
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width - 40)
            visible: !pageState.loading && pageState.loadError.length > 0
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            role: "headlineMedium"
            text: "Error: " + pageState.loadError
        }

        Loader {
            objectName: "loginFormLoader"
            anchors.fill: parent
            active: !pageState.loading && pageState.loadError.length === 0
            // The form is loaded, so this file cannot bind its components to it (Qt 6.4 refuses to load a
            // bound component) and qmllint cannot see ids from inside it: the engine can.
            // qmllint disable unqualified
            sourceComponent: LoginForm {
                objectName: "loginForm"
                handlers: pageState
                savedEmail: pageState.savedEmail
                savedPassword: pageState.savedPassword

                LoginHeader {
                    objectName: "loginHeader"
                    hallTicketNumber: screen.hallTicketNumber
                    name: screen.name
                    showHallTicket: screen.showHallTicket
                }
            }
            // qmllint enable unqualified
        }
    }

}
