import QtQuick
import Tallyra
import Tallyra.Components

// First introduction page: the logo, the name and a typed introduction.
Rectangle {
    id: page
    objectName: "page0"

    // Whether the pager is on this page: its animations play from their start each time it becomes
    // the current one (a page shown on its own plays at once).
    property bool current: true
    color: AppTheme.pageBackground

    Column {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 20
        anchors.rightMargin: 20

        Item { width: 1; height: 80 }

        VectorAnimation {
            objectName: "page0Logo"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 150
            height: 150
            source: AppTheme.asset("assets/animations/BoltAnimation2.json")
        }

        Item { width: 1; height: 10 }

        // The display-large family at the fixed size 40, bold.
        Text {
            objectName: "page0Title"
            width: parent.width
            color: AppTheme.textWhite
            font.family: AppTheme.fontFamily
            font.weight: Font.Bold
            font.pixelSize: 40
            lineHeightMode: Text.FixedHeight
            lineHeight: 40 * 1.4
            verticalAlignment: Text.AlignVCenter
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: "Tallyra"
        }

        Item { width: 1; height: 30 }

        TypewriterText {
            objectName: "page0Typed"
            playing: page.current
            width: parent.width
            horizontalAlignment: Text.AlignJustify
            fullText: "Keeping track of your academic performance has never been easier! Tallyra provides instant access to your GPAs*, Rankings, Dashboard — all in one place. No more manual calculations or searching for results."
        }
    }
}
