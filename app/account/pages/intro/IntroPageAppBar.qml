import QtQuick
import Tallyra
import Tallyra.Components

// The app bar of the introduction pages 2 to 7: no back button, the bolt mark as leading item 25 from the
// left edge, the page's title centred.
Rectangle {
    id: bar

    property string title

    implicitHeight: 56
    color: AppTheme.pageBackground

    VectorAnimation {
        objectName: "introPageLogo"
        x: 25
        anchors.verticalCenter: parent.verticalCenter
        // What is left of the 56-wide leading slot after the 25 of space.
        width: 31
        height: 31
        source: AppTheme.asset("assets/animations/BoltAnimation2.json")
    }

    // Centred when it fits beside the 56-wide leading slot (16 of space on either side of the title),
    // otherwise pushed right of it; a title too long for the bar ends with an ellipsis.
    AppText {
        objectName: "introPageTitle"
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, parent.width - 56 - 2 * 16)
        x: Math.max(56 + 16, (parent.width - width) / 2)
        role: "displayMedium"
        bold: true
        elide: Text.ElideRight
        text: bar.title
    }
}
