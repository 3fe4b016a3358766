pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Tallyra

// The search field on its strip: at most 12 characters, submitted with the keyboard's submit key.
Rectangle {
    id: strip

    signal submitted(string text)

    property string placeholder: "Search by Hall Ticket Number"

    width: parent ? parent.width : 360
    height: card.height + 20
    color: AppTheme.cardSurface

    AppCard {
        id: card
        x: 10
        y: 10
        width: parent.width - 20
        height: 56
        color: AppTheme.cardSurface
        radius: 30
        elevation: 10

        TextField {
            id: field
            objectName: "searchField"
            anchors.fill: parent
            maximumLength: 12
            inputMethodHints: Qt.ImhDigitsOnly
            placeholderText: strip.placeholder
            placeholderTextColor: AppTheme.textGrey
            color: AppTheme.accentGreen
            selectionColor: AppTheme.alertRed
            selectedTextColor: AppTheme.textWhite
            font: AppTheme.textTheme.font("headlineMedium", true)
            verticalAlignment: TextInput.AlignVCenter
            leftPadding: 52
            rightPadding: 48
            topPadding: 0
            bottomPadding: 0

            cursorDelegate: Rectangle {
                width: 2
                color: AppTheme.accentGreen
                visible: field.activeFocus && field.selectionStart === field.selectionEnd
            }

            background: Rectangle {
                radius: 30
                color: AppTheme.raisedSurface
            }

            onAccepted: strip.submitted(text)

            AppIcon {
                anchors.left: parent.left
                anchors.leftMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                name: "search"
                size: 26
                color: AppTheme.textGrey
            }
            Image {
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                width: 20
                height: 20
                sourceSize.width: 40
                sourceSize.height: 40
                source: AppTheme.asset("assets/icons/AppsIcon.svg")
            }
        }
    }
}
