import QtQuick
import QtQuick.Controls
import Tallyra
import Tallyra.Components
import Tallyra.Rankings

// The students of a year ranked among those who passed or those who failed, overall or per semester (one
// tab each), optionally in one college and/or department. While the answer is fetched the bolt animation
// stands in for the pages, which are then made again from it.
SecondaryPage {
    id: page
    objectName: "studentRanking"

    required property string hallTicketNumber

    title: "Student Ranking"
    controller: StudentRankingState {
        id: pageState
        objectName: "studentRankingState"
        hallTicketNumber: page.hallTicketNumber
    }
    actions: FilterWidget {
        offered: ["College", "Department", "Pass/Failed"]
        onApplied: (selection) => pageState.applyFilters(selection)
    }
    barBottom: [
        RankingTabBar {
            currentIndex: pageState.tabIndex
            onTabTapped: (index) => pageState.tabIndex = index
        },
        StaleLine {
            visible: pageState.stale
            onClicked: pageState.retry()
        }
    ]

    Item {
        width: page.width
        height: page.bodyHeight

        VectorAnimation {
            objectName: "studentPendingAnimation"
            anchors.centerIn: parent
            width: 100
            height: 100
            visible: pageState.loading
            source: AppTheme.asset("assets/animations/BoltAnimation2.json")
        }

        SwipeView {
            id: tabPages
            objectName: "tabPages"
            anchors.fill: parent
            visible: !pageState.loading
            clip: true
            currentIndex: pageState.tabIndex
            onCurrentIndexChanged: pageState.tabIndex = currentIndex

            Repeater {
                model: 9
                // Loaded components cannot be bound to this file on Qt 6.4 (it refuses to load a bound
                // component), so the linter cannot see this file's ids from inside them: the engine can.
                // qmllint disable unqualified
                Loader {
                    // Only the page shown is made, and made again from every answer.
                    active: SwipeView.isCurrentItem && !pageState.loading
                    sourceComponent: StudentRankingFunction {
                        rankingState: pageState
                    }
                }
                // qmllint enable unqualified
            }
        }
    }
}
