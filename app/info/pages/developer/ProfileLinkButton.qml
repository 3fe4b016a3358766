import QtQuick
import QtQuick.Controls
import Tallyra

// A round transparent button (transparent outline of 2, 10 of padding) holding a profile mark.
Button {
    id: button

    required property string iconAsset
    property real iconSize: 40

    padding: 10
    topInset: 0
    bottomInset: 0

    background: Rectangle {
        radius: width / 2
        color: AppTheme.textWhite
        opacity: button.down ? 0.12 : button.hovered ? 0.05 : 0
        border.width: 2
        border.color: "transparent"
    }

    contentItem: Image {
        width: button.iconSize
        height: button.iconSize
        sourceSize.width: 2 * button.iconSize
        sourceSize.height: 2 * button.iconSize
        source: AppTheme.asset(button.iconAsset)
    }
}
