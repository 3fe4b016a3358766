pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Tallyra
import Tallyra.Student

// The results tab: the student's details above one card per semester, each opening that semester.
Item {
    id: page
    objectName: "resultsPage"

    // The record without its credit and backlog totals.
    required property var record
    // The user's picture; empty for none.
    required property string avatarAddress

    ResultsPageState {
        id: pageState
        objectName: "resultsPageState"
        record: page.record
    }

    Rectangle {
        anchors.fill: parent
        color: AppTheme.pageBackground
    }

    RootTabBar {
        id: bar
        anchors.left: parent.left
        anchors.right: parent.right
        pageTitle: "Results"
        actions: ToolButton {
            objectName: "compareButton"
            implicitWidth: 48
            implicitHeight: 48
            ToolTip.visible: hovered
            ToolTip.text: "Compare with…"
            Accessible.name: "Compare with…"
            onClicked: pageState.openComparison()
            contentItem: AppIcon {
                name: "compare_arrows"
                size: 28
                color: AppTheme.textWhite
            }
        }
    }

    ProfileDetails {
        id: details
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        identity: pageState.identity
        avatarAddress: page.avatarAddress
    }

    ListView {
        id: list
        objectName: "semesterList"
        anchors.top: details.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        topMargin: 5
        bottomMargin: 5
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: pageState.semesters
        ScrollIndicator.vertical: ScrollIndicator {}

        delegate: SemesterCard {
            required property int index
            required property var semester

            objectName: "semesterCard" + index
            width: list.width
            number: semester
            sgpa: pageState.sgpaFigure(index)
            backlogs: pageState.backlogsFigure(index)
            onTapped: pageState.openSemester(index)
        }
    }

    // A student with nothing published yet would otherwise see an empty list.
    AppText {
        objectName: "noResultsYet"
        anchors.top: list.top
        anchors.topMargin: 40
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width - 40
        visible: list.count === 0
        role: "bodyLarge"
        color: AppTheme.mutedGrey
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: "No results published yet."
    }
}
