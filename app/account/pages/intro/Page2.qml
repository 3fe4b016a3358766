import QtQuick
import QtQuick.Controls
import Tallyra
import Tallyra.Components

// "Semester Results": every semester's results in one place.
Page {
    id: page
    objectName: "page2"

    // Whether the pager is on this page: its animations play from their start each time it becomes
    // the current one (a page shown on its own plays at once).
    property bool current: true

    background: Rectangle { color: AppTheme.pageBackground }
    header: IntroPageAppBar { title: "Semester Results" }

    Column {
        anchors.left: parent.left
        anchors.right: parent.right

        TypewriterText {
            objectName: "page2Typed"
            playing: page.current
            x: 20
            width: parent.width - 40
            horizontalAlignment: Text.AlignHCenter
            fullText: "Get access to semester wise results at a glance, all in one place."
        }

        // Covering a 360 by 420 box: scaled until both sides are filled, the overflow cut.
        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 360
            height: 420
            clip: true

            VectorAnimation {
                id: semesterList
                objectName: "page2Animation"
                playing: page.current
                readonly property real coverScale: implicitWidth > 0 && implicitHeight > 0
                    ? Math.max(parent.width / implicitWidth, parent.height / implicitHeight) : 1
                anchors.centerIn: parent
                width: implicitWidth > 0 ? implicitWidth * coverScale : parent.width
                height: implicitHeight > 0 ? implicitHeight * coverScale : parent.height
                source: AppTheme.asset("assets/animations/semesterList.json")
            }
        }
    }
}
