pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Tallyra
import Tallyra.Components
import Tallyra.Rankings

// The frame of the twin ranking screens: title, filter button and the nine tabs in the app bar, one page
// per tab below (all showing the current answer, which belongs to the selected tab).
SecondaryPage {
    id: page

    required property UnitRankingState rankingState
    property bool isCollege: true
    // The filter the screen offers ("Department" or "College").
    property var offeredFilters: []
    property real labelRoom: 60

    controller: rankingState
    actions: FilterWidget {
        offered: page.offeredFilters
        onApplied: (selection) => page.rankingState.applyFilters(selection)
    }
    barBottom: [
        RankingTabBar {
            currentIndex: page.rankingState.tabIndex
            onTabTapped: (index) => page.rankingState.tabIndex = index
        },
        RefetchBar {
            visible: page.rankingState.loading && page.rankingState.hasRanking
        }
    ]

    SwipeView {
        id: tabPages
        objectName: "tabPages"
        width: page.width
        height: page.bodyHeight
        clip: true
        currentIndex: page.rankingState.tabIndex
        onCurrentIndexChanged: page.rankingState.tabIndex = currentIndex

        Repeater {
            model: 9
            Loader {
                // Only the page shown and its neighbours (reached by a swipe) are built.
                active: SwipeView.isCurrentItem || SwipeView.isNextItem || SwipeView.isPreviousItem
                sourceComponent: tabContent
            }
        }
    }

    Component {
        id: tabContent

        Item {
            Flickable {
                anchors.fill: parent
                visible: page.rankingState.hasRanking
                contentHeight: rankingView.implicitHeight
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                ScrollIndicator.vertical: ScrollIndicator {}

                RankingView {
                    id: rankingView
                    objectName: "rankingView"
                    width: parent.width
                    selection: page.rankingState.selection
                    names: page.rankingState.names
                    percentages: page.rankingState.percentages
                    rows: page.rankingState.rows
                    showsFigures: page.rankingState.showsFigures
                    isCollege: page.isCollege
                    labelRoom: page.labelRoom
                }
            }
            VectorAnimation {
                objectName: "rankingPendingAnimation"
                anchors.centerIn: parent
                width: 150
                height: 150
                visible: !page.rankingState.hasRanking
                source: AppTheme.asset("assets/animations/BoltAnimation2.json")
            }
        }
    }
}
