import QtQuick
import QtQuick.Controls
import Tallyra

// A text button of the pager's control row: a bold headline-medium label.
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
        text: button.text
    }
}
