import QtQuick
import QtQuick.Controls
import Tallyra

// Rankings and analytics (under the same title as the search page).
Page {
    id: page
    objectName: "page5"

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

            Row {
                anchors.horizontalCenter: parent.horizontalCenter

                Image {
                    objectName: "page5PictureAnalytics"
                    width: content.width / 2
                    height: width
                    fillMode: Image.PreserveAspectFit
                    sourceSize.width: width
                    source: AppTheme.asset("assets/icons/AdvanceAnalytics.svg")
                }

                Image {
                    objectName: "page5PictureDemographics"
                    width: content.width / 2
                    height: width
                    fillMode: Image.PreserveAspectFit
                    sourceSize.width: width
                    source: AppTheme.asset("assets/icons/Demographics.svg")
                }
            }

            Item { width: 1; height: 150 }

            TypewriterText {
                objectName: "page5Typed"
                playing: page.current
                width: parent.width
                horizontalAlignment: Text.AlignLeft
                fullText: "Discover: \n• College Rankings, \n• Department Rankings, \n• Student Rankings, \n• Semester Analytics, \n• Subject Analytics, \n• Demographic insights like gender ratios—all in one place."
            }
        }
    }
}
