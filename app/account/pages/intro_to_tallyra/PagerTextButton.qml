import QtQuick
import QtQuick.Controls
import Tallyra

// A text button of the pager's control row: a bold headline-medium label and nothing around it (no
// hover or focus box that would stay behind on the button after a click); a press dims the label.
Button {
    id: button

    property color labelColor: AppTheme.textWhite

    flat: true
    leftPadding: 12
    rightPadding: 12
    topPadding: 8
    bottomPadding: 8

    contentItem: AppText {
        objectName: "pagerButtonLabel"
        role: "headlineMedium"
        bold: true
        horizontalAlignment: Text.AlignHCenter
        color: button.labelColor
        opacity: button.down ? 0.6 : 1
        text: button.text
    }

    background: Item {
        implicitWidth: 64
        implicitHeight: 40
    }
}
