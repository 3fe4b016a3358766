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
            visible: page.rankingState.loading && page.rankingState.answered
        },
        StaleLine {
            visible: page.rankingState.stale
            onClicked: page.rankingState.retry()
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
            RankingTabPage {
                // Only the page shown and its neighbours (reached by a swipe) are built.
                active: SwipeView.isCurrentItem || SwipeView.isNextItem || SwipeView.isPreviousItem
                rankingState: page.rankingState
                isCollege: page.isCollege
                labelRoom: page.labelRoom
            }
        }
    }
}
