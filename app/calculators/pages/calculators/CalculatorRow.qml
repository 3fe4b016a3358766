pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Tallyra
import Tallyra.Components

// A row of a calculator's list: a card on card surface, 50 high. While `removable`, it can be swiped from
// the trailing towards the leading edge over an alert red strip with a delete mark; the user then
// confirms in a dialog, and only "Remove" lets the row go (removeConfirmed); "Cancel" puts it back.
SwipeDelegate {
    id: row

    property bool removable: false
    // "Remove Subject" or "Remove Semester", and what the question names ("Semester 3").
    property string removalTitle
    property string removalName
    // The row's content (it moves with the swipe).
    property Component rowContent
    readonly property alias confirmOpen: confirm.visible

    signal removeConfirmed()

    // "Remove" was chosen: the row goes once the dialog has closed (not from within its own handlers).
    property bool removing: false

    height: 50
    padding: 0
    leftPadding: 16
    rightPadding: 10
    topInset: 0
    bottomInset: 0
    swipe.enabled: removable

    background: AppCard {
        color: AppTheme.cardSurface
        radius: 10
        elevation: 10
    }

    contentItem: Loader {
        sourceComponent: row.rowContent
    }

    swipe.right: Rectangle {
        objectName: "removeStrip"
        // As wide as the swipe has uncovered: once the row is put back it covers nothing, so a later press
        // reaches the row (a full-width strip took it and handed it back to the row without end).
        x: row.width - width
        width: row.width * Math.abs(row.swipe.position)
        height: row.height
        radius: 10
        color: AppTheme.alertRed

        AppIcon {
            anchors.right: parent.right
            anchors.rightMargin: 20
            anchors.verticalCenter: parent.verticalCenter
            name: "delete"
            color: AppTheme.textWhite
        }
    }

    swipe.onCompleted: confirm.open()

    AppDialog {
        id: confirm
        objectName: "removeDialog"
        title: row.removalTitle
        titleColor: AppTheme.alertRed
        actionsAlignment: Qt.AlignRight
        closePolicy: Popup.NoAutoClose
        // Qt 6.4's type information declares Qt.callLater a plain value, not a method: qmllint's false alarm.
        onClosed: if (row.removing) Qt.callLater(row.removeConfirmed) // qmllint disable type

        AppText {
            objectName: "removeQuestion"
            width: parent.width
            role: "headlineSmall"
            wrapMode: Text.Wrap
            textFormat: Text.StyledText
            text: "Are you sure you want to remove <b><font color='" + AppTheme.amber + "'>" + row.removalName
                  + "</font></b>"
        }

        actions: [
            DialogAction {
                objectName: "removeCancel"
                text: "Cancel"
                color: AppTheme.skyBlue
                onClicked: {
                    confirm.close()
                    row.swipe.close()
                }
            },
            DialogAction {
                objectName: "removeConfirm"
                text: "Remove"
                color: AppTheme.alertRed
                onClicked: {
                    row.removing = true
                    confirm.close()
                }
            }
        ]
    }
}
