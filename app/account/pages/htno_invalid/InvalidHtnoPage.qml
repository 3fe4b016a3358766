import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra
import Tallyra.Components
import Tallyra.Account

// The hall ticket number was not confirmed: correct the digits, leave, or report the number.
Item {
    id: page
    objectName: "invalidHtnoPage"

    // The number that failed validation.
    required property string hallTicketNumber

    InvalidHtnoPageState {
        id: pageState
        hallTicketNumber: page.hallTicketNumber
    }

    readonly property string alertRedName: "" + AppTheme.alertRed

    // Plain text for a rich-text line: markup characters escaped, runs of spaces kept as typed.
    function plain(text) {
        return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
                   .replace(/  /g, " &nbsp;")
    }
    function alert(text, bold) {
        const coloured = "<font color='" + alertRedName + "'>" + plain(text) + "</font>"
        return bold ? "<b>" + coloured + "</b>" : coloured
    }

    // The number on a deep red pill with the unverified badge.
    component NumberCard: Rectangle {
        id: card
        property string number
        property real gap: 20
        property bool fixedSize: false

        implicitHeight: cardRow.implicitHeight + 20
        radius: 30
        color: AppTheme.deepRed

        Row {
            id: cardRow
            anchors.centerIn: parent
            spacing: card.gap

            Image {
                anchors.verticalCenter: parent.verticalCenter
                width: 30
                height: 30
                sourceSize.width: 60
                sourceSize.height: 60
                source: AppTheme.asset("assets/icons/unverified.svg")
            }
            // Display small, bold; on the page at the fixed size 20.
            Text {
                objectName: "numberCardText"
                anchors.verticalCenter: parent.verticalCenter
                color: AppTheme.alertRed
                font.family: AppTheme.fontFamily
                font.weight: Font.Bold
                font.pixelSize: card.fixedSize ? 20 : AppTheme.textTheme.displaySmall.size
                lineHeightMode: Text.FixedHeight
                lineHeight: font.pixelSize * 1.4
                verticalAlignment: Text.AlignVCenter
                text: card.number
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 15
        spacing: 0

        Item { Layout.preferredHeight: 100 }

        VectorAnimation {
            objectName: "warningAnimation"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 150
            Layout.preferredHeight: 150
            source: AppTheme.asset("assets/animations/WarningAnimation.json")
        }

        Item { Layout.preferredHeight: 30 }

        NumberCard {
            objectName: "numberCard"
            Layout.fillWidth: true
            Layout.leftMargin: 40
            Layout.rightMargin: 40
            Layout.preferredHeight: implicitHeight
            number: page.hallTicketNumber
            gap: 20
            fixedSize: true
        }

        Item { Layout.preferredHeight: 10 }

        Row {
            Layout.alignment: Qt.AlignHCenter

            AppText {
                objectName: "invalidLineStart"
                role: "displaySmall"
                bold: true
                text: "Hall Ticket Number is "
            }
            AppText {
                objectName: "invalidLineEnd"
                role: "displaySmall"
                bold: true
                color: AppTheme.alertRed
                text: "invalid"
            }
        }

        AppText {
            objectName: "tryAgainText"
            Layout.fillWidth: true
            role: "headlineSmall"
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: "Are you sure that you have entered the correct \nHall Ticket Number? \nTry again by correcting the last three digit"
        }

        Item { Layout.preferredHeight: 15 }

        CustomButton {
            objectName: "reportButton"
            Layout.alignment: Qt.AlignHCenter
            text: "Report"
            icon.name: "report"
            iconFirst: true
            color: AppTheme.skyBlue
            onClicked: reportDialog.open()
        }

        Item { Layout.fillHeight: true }

        EvenlySpacedRow {
            id: bottomRow
            Layout.fillWidth: true

            CustomButton {
                id: exitButton
                objectName: "exitButton"
                text: " Exit "
                icon.name: "logout"
                iconFirst: true
                color: AppTheme.alertRed
                onClicked: confirmDialog.open()
            }
            CustomButton {
                id: updateButton
                objectName: "updateButton"
                text: "Update"
                icon.name: "update"
                iconFirst: true
                color: AppTheme.amber
                onClicked: pageState.update()
            }
        }
    }

    AppDialog {
        id: confirmDialog
        objectName: "confirmDialog"
        title: page.plain("Are You Sure ") + page.alert("?", false)
        titleRole: "displayMedium"
        actionsAlignment: Qt.AlignJustify

        Column {
            width: parent.width
            spacing: 10

            NumberCard {
                width: parent.width
                number: page.hallTicketNumber
                gap: 15
            }
            AppText {
                objectName: "confirmMessage"
                width: parent.width
                role: "headlineMedium"
                wrapMode: Text.Wrap
                textFormat: Text.StyledText
                text: page.plain("We couldn’t process your request, because you might have entered an ")
                      + page.alert("Invalid Hall Ticket Number. ", true)
            }
        }

        actions: [
            DialogAction {
                objectName: "confirmExit"
                text: "Exit"
                color: AppTheme.alertRed
                onClicked: {
                    confirmDialog.close()
                    pageState.exitToOnboarding()
                }
            },
            DialogAction {
                objectName: "confirmUpdate"
                text: "Update"
                color: AppTheme.accentGreen
                onClicked: confirmDialog.close()
            }
        ]
    }

    AppDialog {
        id: reportDialog
        objectName: "reportDialog"
        title: page.plain("Report Issue") + page.alert("?", false)
        titleRole: "displayMedium"
        actionsAlignment: Qt.AlignJustify

        Column {
            width: parent.width
            spacing: 10

            NumberCard {
                width: parent.width
                number: page.hallTicketNumber
                gap: 15
            }
            AppText {
                objectName: "reportMessage"
                width: parent.width
                role: "headlineMedium"
                wrapMode: Text.Wrap
                textFormat: Text.StyledText
                text: page.plain("We couldn’t find the ") + page.alert("Hall Ticket Number", true)
                      + page.plain("  you requested in our records. Would you like to notify us about it?")
            }
        }

        actions: [
            DialogAction {
                objectName: "reportNo"
                text: "No"
                color: AppTheme.alertRed
                onClicked: reportDialog.close()
            },
            DialogAction {
                objectName: "reportYes"
                text: "Yes"
                color: AppTheme.accentGreen
                onClicked: {
                    pageState.reportIssue()
                    reportDialog.close()
                }
            }
        ]
    }
}
