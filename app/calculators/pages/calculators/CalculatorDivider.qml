import QtQuick
import Tallyra

// The thin line between a calculator's list and its button.
Item {
    width: parent ? parent.width : 320
    height: 16

    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        height: 1
        color: AppTheme.mutedGrey
        opacity: 0.5
    }
}
