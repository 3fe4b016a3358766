import QtQuick
import QtQuick.Controls
import Tallyra
import Tallyra.Components
import Tallyra.Account

// "Login As?": a student goes on to enrolment, anybody else to the login screen.
Item {
    id: page
    objectName: "userRole"

    UserRoleState {
        id: pageState
    }

    // A round card-surface button holding a picture, with its label below.
    component RoleChoice: Column {
        id: choice

        property url picture
        property string label
        signal chosen()

        width: 150
        spacing: 10

        AbstractButton {
            id: button
            objectName: choice.objectName + "Button"
            width: 150
            height: 150
            onClicked: choice.chosen()

            background: Rectangle {
                radius: width / 2
                color: AppTheme.cardSurface

                // Press and hover feedback, as a Material ink would give.
                Rectangle {
                    anchors.fill: parent
                    radius: parent.radius
                    color: AppTheme.textWhite
                    opacity: button.down ? 0.12 : button.hovered ? 0.05 : 0
                }
            }

            // The picture is reached by id (its busy mark): built at once, not deferred like the style's own.
            contentItem: Item { // qmllint disable deferred-property-id
                Image {
                    id: image
                    objectName: choice.objectName + "Picture"
                    anchors.centerIn: parent
                    width: 100
                    height: 100
                    sourceSize.width: 200
                    sourceSize.height: 200
                    asynchronous: true
                    fillMode: Image.PreserveAspectFit
                    source: choice.picture
                }
                BusyIndicator {
                    anchors.centerIn: parent
                    running: image.status === Image.Loading
                    visible: running
                }
            }
        }

        AppText {
            objectName: choice.objectName + "Label"
            width: parent.width
            role: "displaySmall"
            bold: true
            color: AppTheme.mutedGrey
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            text: choice.label
        }
    }

    AppBar {
        id: bar
        width: parent.width
        leading: Item {
            width: 48
            height: 48
            Image {
                objectName: "appsIcon"
                anchors.centerIn: parent
                width: 10
                height: 10
                sourceSize.width: 40
                sourceSize.height: 40
                source: AppTheme.asset("assets/icons/AppsIcon.svg")
            }
        }
        centerContent: AppText {
            objectName: "userRoleTitle"
            role: "displayLarge"
            bold: true
            text: "Tallyra"
        }
    }

    Item {
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        Column {
            anchors.centerIn: parent
            width: parent.width
            spacing: 40

            AppText {
                objectName: "loginAsQuestion"
                anchors.horizontalCenter: parent.horizontalCenter
                role: "displayLarge"
                bold: true
                color: AppTheme.textGrey
                text: "Login As?"
            }

            EvenlySpacedRow {
                width: parent.width

                RoleChoice {
                    objectName: "studentChoice"
                    picture: AppTheme.asset("assets/icons/OtherUsers.svg")
                    label: "Student"
                    onChosen: pageState.chooseStudent()
                }
                RoleChoice {
                    objectName: "otherChoice"
                    picture: AppTheme.asset("assets/icons/KU.svg")
                    label: "Other"
                    onChosen: pageState.chooseOther()
                }
            }
        }
    }
}
