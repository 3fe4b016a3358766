import QtQuick
import Tallyra
import Tallyra.Home

// The student's card in the drawer: name, year and semester, batch, verified number and e-mail.
AppCard {
    id: card

    required property HubProfile profile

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
            color: card.profile.gender === "MALE" ? AppTheme.skyBlue : AppTheme.rosePink
            text: card.profile.name
        }
        AppText {
            objectName: "profileYearLine"
            role: "bodyMedium"
            text: card.profile.yearLine
        }
        AppText {
            objectName: "profileBatchLine"
            role: "bodyMedium"
            text: card.profile.batchLine
        }
        VerifiedBadge {
            width: parent.width
            Text {
                objectName: "profileNumber"
                anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                color: AppTheme.accentGreen
                font: AppTheme.textTheme.font("bodyLarge", true)
                text: card.profile.hallTicketNumber
            }
        }
        AppText {
            objectName: "profileEmail"
            width: parent.width
            role: "headlineSmall"
            elide: Text.ElideRight
            color: AppTheme.skyBlue
            text: card.profile.email
        }
    }
}
