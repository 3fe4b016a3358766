import QtQuick
import Tallyra
import Tallyra.Components

// The login form's header: the bolt, "Welcome To Tallyra", and for a student the verified hall ticket
// number with his name.
Column {
    id: header

    property string hallTicketNumber
    property string name
    property bool showHallTicket: false

    width: parent ? parent.width : 360
    spacing: 12

    VectorAnimation {
        objectName: "loginBoltAnimation"
        anchors.horizontalCenter: parent.horizontalCenter
        width: 80
        height: 80
        source: AppTheme.asset("assets/animations/BoltAnimation2.json")
    }

    AppText {
        objectName: "loginWelcomeTitle"
        anchors.horizontalCenter: parent.horizontalCenter
        role: "displayMedium"
        bold: true
        textFormat: Text.StyledText
        text: "Welcome To " + "<font color=\"" + AppTheme.accentGreen + "\">" + "Tallyra" + "</font>"
    }

    Rectangle {
        id: hallTicketCard
        objectName: "hallTicketCard"
        anchors.horizontalCenter: parent.horizontalCenter
        visible: header.showHallTicket
        width: Math.min(header.width - 40, Math.max(numberRow.width, nameText.implicitWidth) + 40)
        height: cardContent.height + 24
        radius: 20
        color: AppTheme.deepGreen

        Column {
            id: cardContent
            anchors.centerIn: parent
            width: parent.width - 40
            spacing: 4

            Row {
                id: numberRow
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 10

                Image {
                    objectName: "hallTicketVerifiedIcon"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 26
                    height: 26
                    sourceSize.width: 52
                    sourceSize.height: 52
                    source: AppTheme.asset("assets/icons/verified.svg")
                }

                AppText {
                    objectName: "hallTicketNumberText"
                    anchors.verticalCenter: parent.verticalCenter
                    role: "displaySmall"
                    bold: true
                    color: AppTheme.accentGreen
                    text: header.hallTicketNumber
                }
            }

            AppText {
                id: nameText
                objectName: "hallTicketNameText"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                role: "headlineMedium"
                bold: true
                text: header.name
            }
        }
    }
}
