import QtQuick
import QtQuick.Controls
import Tallyra.Rankings

// One semester's page of the subject analytics. Built afresh after every fetch (the bolt animation stands
// in meanwhile) and only while it is shown or next to the page shown (reached by a swipe).
Loader {
    id: tabPage

    required property SubjectAnalyticsState analytics

    active: !analytics.loading && (SwipeView.isCurrentItem || SwipeView.isNextItem || SwipeView.isPreviousItem)
    // Loaded components cannot be bound to this file on Qt 6.4 (it refuses to load a bound
    // component), so the linter cannot see this file's ids from inside them: the engine can.
    // qmllint disable unqualified
    sourceComponent: SubjectAnalyticsWidget {
        analytics: tabPage.analytics
    }
    // qmllint enable unqualified
}
