import QtQuick
import QtQuick.Controls
import Tallyra
import Tallyra.Components
import Tallyra.Account

// Enrolment, second step: the last three digits complete the hall ticket number, which the backend
// then confirms or not.
Item {
    id: page
    objectName: "userInfo2"

    // The first nine digits, from the first enrolment page.
    required property string prefix

    UserInfo2State {
        id: pageState
        prefix: page.prefix
    }

    AppBar {
        id: bar
        width: parent.width
        leading: Item {
            objectName: "closeButton"
            width: 48
            height: 48
            Image {
                anchors.centerIn: parent
                width: 10
                height: 10
                sourceSize.width: 40
                sourceSize.height: 40
                source: AppTheme.asset("assets/icons/AppsIcon.svg")
            }
            TapHandler {
                onTapped: Navigator.pop()
            }
        }
    }

    Flickable {
        id: scroller
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentHeight: body.height
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: body
            width: scroller.width
            padding: 20
            spacing: 20

            readonly property real innerWidth: width - 2 * padding

            AppText {
                objectName: "hallTicketHeading"
                role: "displayMedium"
                bold: true
                text: "Hall Ticket Number"
            }

            CustomCard {
                width: body.innerWidth
                padded: true

                Column {
                    width: parent.width
                    spacing: 20

                    AppText {
                        width: parent.width
                        role: "headlineMedium"
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: "Last 3 digits of your Hall Ticket Number"
                    }

                    Row {
                        anchors.horizontalCenter: parent.horizontalCenter

                        AppText {
                            objectName: "prefixText"
                            role: "displayLarge"
                            bold: true
                            color: AppTheme.accentGreen
                            text: pageState.prefix
                        }
                        AppText {
                            objectName: "maskText"
                            role: "displayLarge"
                            bold: true
                            color: AppTheme.alertRed
                            text: "XXX"
                        }
                    }

                    LastThreeDigitInput {
                        id: digits
                        objectName: "lastThreeDigitInput"
                        anchors.horizontalCenter: parent.horizontalCenter
                        onCompleted: (value) => pageState.digitsCompleted(value)
                    }
                }
            }

            // Once the number was completed: back to the first page, or on to validation.
            EvenlySpacedRow {
                objectName: "enrolmentButtons"
                width: body.innerWidth
                visible: pageState.fullNumber !== ""

                CustomButton {
                    id: previousButton
                    objectName: "previousButton"
                    text: "Previous"
                    icon.name: "navigate_before"
                    iconFirst: true
                    color: AppTheme.accentGreen
                    onClicked: pageState.previous()
                }
                CustomButton {
                    id: nextButton
                    objectName: "nextButton"
                    text: " Next "
                    icon.name: "navigate_next"
                    iconFirst: false
                    color: AppTheme.accentGreen
                    onClicked: pageState.validate()
                }
            }
        }
    }
}
