import QtQuick
import Tallyra

// The analytics views' divider: a muted grey rule 2 thick.
Item {
    width: parent ? parent.width : 360
    height: 18

    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        height: 2
        color: AppTheme.mutedGrey
    }
}
