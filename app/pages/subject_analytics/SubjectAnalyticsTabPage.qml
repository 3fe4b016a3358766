import QtQuick
import QtQuick.Controls
import Tallyra.Rankings

// One semester's page of the subject analytics. Built afresh after every fetch (the bolt animation stands
// in meanwhile) and only while it is shown or next to the page shown (reached by a swipe).
Loader {
    id: tabPage

    required property SubjectAnalyticsState pageState

    active: !pageState.loading && (SwipeView.isCurrentItem || SwipeView.isNextItem || SwipeView.isPreviousItem)
    sourceComponent: SubjectAnalyticsWidget {
        pageState: tabPage.pageState
    }
}
