import QtQuick
import QtQuick.Controls
import Tallyra
import Tallyra.Components
import Tallyra.Rankings

// What a ranking tab's page shows: the ranking view of the current answer, scrolling, or the bolt
// animation while there is nothing to rank.
Item {
    id: tabPage

    property UnitRankingState rankingState
    property bool isCollege: true
    property real labelRoom: 60

    Flickable {
        anchors.fill: parent
        visible: tabPage.rankingState.hasRanking
        contentHeight: rankingView.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollIndicator.vertical: ScrollIndicator {}

        RankingView {
            id: rankingView
            objectName: "rankingView"
            width: parent.width
            selection: tabPage.rankingState.selection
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
        visible: !tabPage.rankingState.hasRanking
        source: AppTheme.asset("assets/animations/BoltAnimation2.json")
    }
}
