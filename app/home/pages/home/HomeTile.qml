import QtQuick
import Tallyra
import Tallyra.Components

// One feature tile: the raised circle with its icon (an SVG asset, or a Material icon by name), a gap and
// the label below.
Column {
    id: tile

    required property string label
    // An SVG under assets/icons, or empty for a Material icon.
    property string iconAsset
    property string iconName
    property real iconSize: 28
    property real gap: 10

    signal pressed()

    spacing: 0

    NeomorphismButtons {
        objectName: "tile " + tile.label
        anchors.horizontalCenter: parent.horizontalCenter
        onClicked: tile.pressed()

        Image {
            visible: tile.iconAsset.length > 0
            width: tile.iconSize
            height: tile.iconSize
            sourceSize.width: 2 * tile.iconSize
            sourceSize.height: 2 * tile.iconSize
            source: tile.iconAsset.length > 0 ? AppTheme.asset(tile.iconAsset) : ""
        }
        AppIcon {
            visible: tile.iconAsset.length === 0
            name: tile.iconName
            size: tile.iconSize
            color: AppTheme.textGrey
        }
    }

    Item { width: 1; height: tile.gap }

    AppText {
        anchors.horizontalCenter: parent.horizontalCenter
        role: "bodyMedium"
        text: tile.label
    }
}
