import QtQuick
import QtQuick.Controls
import Tallyra
import Tallyra.Components
import Tallyra.Rankings

// What a ranking tab's page shows: the ranking view of the current answer, scrolling, or the bolt
// animation while the first answer is on its way.
Item {
    id: tabPage

    property UnitRankingState rankingState
    property bool isCollege: true
    property real labelRoom: 60

    readonly property bool pending: tabPage.rankingState.loading && !tabPage.rankingState.answered

    Flickable {
        anchors.fill: parent
        visible: !tabPage.pending
        contentHeight: rankingView.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollIndicator.vertical: ScrollIndicator {}

        RankingView {
            id: rankingView
            objectName: "rankingView"
            width: parent.width
            selection: tabPage.rankingState.shownSelection
            nothingPublished: tabPage.rankingState.answered && !tabPage.rankingState.hasRanking
            names: tabPage.rankingState.names
            percentages: tabPage.rankingState.percentages
            rows: tabPage.rankingState.rows
            showsFigures: tabPage.rankingState.showsFigures
            isCollege: tabPage.isCollege
            labelRoom: tabPage.labelRoom
        }
    }
    VectorAnimation {
        objectName: "rankingPendingAnimation"
        anchors.centerIn: parent
        width: 150
        height: 150
        visible: tabPage.pending
        source: AppTheme.asset("assets/animations/BoltAnimation2.json")
    }
}
