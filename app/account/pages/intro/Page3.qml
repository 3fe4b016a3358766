import QtQuick
import QtQuick.Controls
import Tallyra

// "GPA Calculators".
Page {
    id: page
    objectName: "page3"

    // Whether the pager is on this page: its animations play from their start each time it becomes
    // the current one (a page shown on its own plays at once).
    property bool current: true

    background: Rectangle { color: AppTheme.pageBackground }
    header: IntroPageAppBar { title: "GPA Calculators" }

    Column {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter

        Image {
            objectName: "page3Picture"
            anchors.horizontalCenter: parent.horizontalCenter
            height: 250
            fillMode: Image.PreserveAspectFit
            sourceSize.height: 250
            source: AppTheme.asset("assets/icons/Calculators.svg")
        }

        Item { width: 1; height: 60 }

        TypewriterText {
            objectName: "page3Typed"
            playing: page.current
            x: 20
            width: parent.width - 40
            horizontalAlignment: Text.AlignHCenter
            fullText: "Use SGPA and CGPA calculators to better understand and plan your academic goals."
        }
    }
}
