import QtQuick
import Tallyra
import Tallyra.Components

// Stands in for a sheet's dropdown while its list is empty: a pill 45 high and six times as wide,
// outlined in blue, shimmering from slate to text grey.
Item {
    width: parent ? parent.width : 270
    implicitHeight: 45

    Shimmer {
        objectName: "filterPlaceholderBar"
        anchors.centerIn: parent
        width: 270
        height: 45
        radius: 30
        border.width: 2
        border.color: AppTheme.materialBlue
        baseColor: AppTheme.slate
        highlightColor: AppTheme.textGrey
    }
}
