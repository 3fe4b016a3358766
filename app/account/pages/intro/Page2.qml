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

        // The list of semesters in a box of 360 by 420, narrowed to the window, scaled whole into it:
        // covering the box would cut the rows at both edges.
        Item {
            objectName: "page2Panel"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(360, parent.width - 20)
            height: 420 * width / 360

            VectorAnimation {
                id: semesterList
                objectName: "page2Animation"
                playing: page.current
                readonly property real fitScale: implicitWidth > 0 && implicitHeight > 0
                    ? Math.min(parent.width / implicitWidth, parent.height / implicitHeight) : 1
                anchors.centerIn: parent
                width: implicitWidth > 0 ? implicitWidth * fitScale : parent.width
                height: implicitHeight > 0 ? implicitHeight * fitScale : parent.height
                source: AppTheme.asset("assets/animations/semesterList.json")
            }
        }
    }
}
