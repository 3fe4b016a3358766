import QtQuick
import QtQuick.Controls
import Tallyra

// Under the app bar while the figures shown are not the latest (the fetch after them failed). It stays
// until a fetch succeeds; a tap, or Space/Enter once focused, asks again.
AbstractButton {
    id: line
    objectName: "staleLine"

    width: parent ? parent.width : 360
    height: 30
    focusPolicy: Qt.StrongFocus
    text: "Not updated — tap to retry"
    Accessible.name: text

    Keys.onReturnPressed: line.clicked()
    Keys.onEnterPressed: line.clicked()

    contentItem: AppText {
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        role: "bodyMedium"
        bold: true
        color: AppTheme.amber
        elide: Text.ElideRight
        text: line.text
    }
    background: Rectangle {
        color: line.down ? AppTheme.raisedSurface : AppTheme.cardSurface
        border.width: line.visualFocus ? 1 : 0
        border.color: AppTheme.amber
    }
}
