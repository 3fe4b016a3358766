import QtQuick
import QtQuick.Controls
import Tallyra

// "Search Results": any student's record by hall ticket number.
Page {
    id: page
    objectName: "page4"

    // Whether the pager is on this page: its animations play from their start each time it becomes
    // the current one (a page shown on its own plays at once).
    property bool current: true

    background: Rectangle { color: AppTheme.pageBackground }
    header: IntroPageAppBar { title: "Search Results" }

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

            Image {
                objectName: "page4PicturePass"
                anchors.horizontalCenter: parent.horizontalCenter
                height: 250
                fillMode: Image.PreserveAspectFit
                sourceSize.height: 250
                source: AppTheme.asset("assets/icons/StudentResultsPass.svg")
            }

            Image {
                objectName: "page4PictureFail"
                anchors.horizontalCenter: parent.horizontalCenter
                height: 250
                fillMode: Image.PreserveAspectFit
                sourceSize.height: 250
                source: AppTheme.asset("assets/icons/StudentResultsFail.svg")
            }

            TypewriterText {
                objectName: "page4Typed"
                playing: page.current
                width: parent.width
                horizontalAlignment: Text.AlignLeft
                fullText: "Easily access detailed academic reports by entering a student's Hall Ticket Number. View semester-wise results in a structured and organized manner—all in one place!"
            }
        }
    }
}
