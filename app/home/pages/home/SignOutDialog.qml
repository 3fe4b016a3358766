import QtQuick
import Tallyra
import Tallyra.Components
import Tallyra.Home

// "Are You Sure ?": who is about to sign out, "Go Back" or "Proceed".
AppDialog {
    id: dialog

    required property HubProfile profile

    signal proceed()

    title: "Are You Sure <font color='" + AppTheme.alertRed + "'>?</font>"
    titleRole: "displayMedium"
    actionsAlignment: Qt.AlignHCenter

    Column {
        width: parent.width
        spacing: 12

        VerifiedBadge {
            width: parent.width
            Text {
                objectName: "signOutWho"
                width: parent ? parent.width : 0
                color: AppTheme.accentGreen
                elide: Text.ElideRight
                font: AppTheme.textTheme.font(dialog.profile.isStudent ? "displaySmall" : "headlineSmall", true)
                text: dialog.profile.isStudent ? dialog.profile.hallTicketNumber : dialog.profile.email
            }
        }
        AppText {
            objectName: "signOutMessage"
            width: parent.width
            role: "displaySmall"
            wrapMode: Text.Wrap
            textFormat: Text.StyledText
            text: "You are about to <b><font color='" + AppTheme.alertRed + "'>Logout</font></b>"
        }
    }

    actions: [
        DialogAction {
            objectName: "goBackAction"
            text: "Go Back"
            color: AppTheme.accentGreen
            onClicked: dialog.close()
        },
        DialogAction {
            objectName: "proceedAction"
            text: "Proceed"
            color: AppTheme.alertRed
            onClicked: {
                dialog.close()
                dialog.proceed()
            }
        }
    ]
}
