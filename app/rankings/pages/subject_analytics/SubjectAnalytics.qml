pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Tallyra
import Tallyra.Components
import Tallyra.Rankings

// Subject analytics: the semester tabs and the subject selector under the title, and one page per
// semester below. While a semester's subjects load, the bolt animation stands in for the pages; the tabs
// and the selector stay usable.
SecondaryPage {
    id: page
    objectName: "subjectAnalytics"

    required property string hallTicketNumber

    title: "Subject Analytics"
    controller: SubjectAnalyticsState {
        id: pageState
        objectName: "subjectAnalyticsState"
        hallTicketNumber: page.hallTicketNumber
    }
    actions: FilterWidget {
        offered: ["College", "Department", "Pass/Failed"]
        onApplied: (selection) => pageState.applySubjectFilters(selection)
    }
    barBottom: [
        Item {
            width: page.width
            height: 140

            RankingTabBar {
                id: tabs
                labels: ["Sem 1", "Sem 2", "Sem 3", "Sem 4", "Sem 5", "Sem 6", "Sem 7", "Sem 8"]
                currentIndex: pageState.tabIndex
                onTabTapped: (index) => pageState.tabIndex = index
            }
            CustomDropdownButton {
                id: subjectSelector
                objectName: "subjectSelector"
                anchors.top: tabs.bottom
                anchors.topMargin: 4
                anchors.horizontalCenter: parent.horizontalCenter
                width: implicitWidth
                searchable: true
                label: "Subject"
                hint: "Select a Subject"
                entries: pageState.subjectNames
                controller: pageState.selectorText
                onSelected: (value) => pageState.pickSubject(value)
            }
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
            objectName: "subjectPendingAnimation"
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
                model: 8
                SubjectAnalyticsTabPage {
                    analytics: pageState
                }
            }
        }
    }
}
