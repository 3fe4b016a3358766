import QtQuick
import Tallyra

// The placeholder of a dropdown whose options are still loading: a full-width pill 40 high, 30 in from
// each side, shimmering from slate to text grey.
Item {
    implicitWidth: 300
    implicitHeight: 40
    width: parent ? parent.width : implicitWidth

    Shimmer {
        objectName: "dropDownShimmerBox"
        anchors.fill: parent
        anchors.leftMargin: 30
        anchors.rightMargin: 30
        radius: 30
        baseColor: AppTheme.slate
        highlightColor: AppTheme.textGrey
    }
}
