import QtQuick
import QtQuick.Controls
import Tallyra

// The whole of a text that its label cuts with an ellipsis, in a tip over the label while the user
// hovers over it or holds it; wrapped when it is wider than the window.
ToolTip {
    id: tip

    property bool shownWhen: false

    visible: shownWhen
    delay: 250
    padding: 10

    contentItem: Text {
        width: Math.min(implicitWidth, (tip.Window.width > 0 ? tip.Window.width : 360) - 48)
        text: tip.text
        color: AppTheme.textWhite
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        font.family: AppTheme.fontFamily
        font.pixelSize: 14
        font.bold: true
    }

    background: Rectangle {
        radius: 10
        color: AppTheme.deepGreen
        border.width: 1
        border.color: AppTheme.accentGreen
    }
}
