import QtQuick
import QtQuick.Controls
import Tallyra
import Tallyra.Components

// "Personalized Dashboard": what the student's own dashboard offers.
Page {
    id: page
    objectName: "page1"

    // Whether the pager is on this page: its animations play from their start each time it becomes
    // the current one (a page shown on its own plays at once).
    property bool current: true

    background: Rectangle { color: AppTheme.pageBackground }
    header: IntroPageAppBar { title: "Personalized Dashboard" }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentHeight: content.height + 20
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: content
            x: 20
            width: scroller.width - 40

            VectorAnimation {
                id: lineChart
                objectName: "page1Animation"
                playing: page.current
                width: parent.width
                // Fitted to the width: the animation's own proportions.
                height: implicitWidth > 0 ? width * implicitHeight / implicitWidth : width
                source: AppTheme.asset("assets/animations/lineChart.json")
                loops: 1
            }

            IntroSpanText {
                objectName: "page1Features"
                width: parent.width
                role: "headlineMedium"
                horizontalAlignment: Text.AlignJustify
                spans: bulletSpans([" View semester-wise performance ", " Track your CGPA, & Active Backlog count ",
                                     " Visualize progress with interactive graphs. ", " Access your ranking & see where you stand. ",
                                     " Share your results instantly with one click. "], AppTheme.accentGreen, "\n")
            }
        }
    }
}
