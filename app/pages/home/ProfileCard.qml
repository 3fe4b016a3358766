import QtQuick
import Tallyra
import Tallyra.Home

// The student's card in the drawer: name, year and semester, batch, verified number and e-mail.
AppCard {
    id: card

    required property Item home

    implicitHeight: lines.implicitHeight + 24
    color: AppTheme.cardSurface
    radius: 10
    elevation: 10

    Column {
        id: lines
        x: 12
        y: 12
        width: card.width - 24
        spacing: 6

        AppText {
            objectName: "profileName"
            width: parent.width
            role: "headlineSmall"
            wrapMode: Text.Wrap
            color: card.home.gender === "MALE" ? AppTheme.skyBlue : AppTheme.rosePink
            text: card.home.name
        }
        AppText {
            objectName: "profileYearLine"
            role: "bodyMedium"
            text: card.home.yearLine
        }
        AppText {
            objectName: "profileBatchLine"
            role: "bodyMedium"
            text: card.home.batchLine
        }
        VerifiedBadge {
            width: parent.width
            Text {
                objectName: "profileNumber"
                anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                color: AppTheme.accentGreen
                font: AppTheme.textTheme.font("bodyLarge", true)
                text: card.home.hallTicketNumber
            }
        }
        AppText {
            objectName: "profileEmail"
            width: parent.width
            role: "headlineSmall"
            elide: Text.ElideRight
            color: AppTheme.skyBlue
            text: card.home.email
        }
    }
}
