import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Tallyra
import Tallyra.Components
import Tallyra.Rankings

// The student list between two dividers: the Pass/Fail toggle, which fetches the other list on its own,
// over the table (or a spinner in the status's colour while the list comes).
Column {
    id: card
    objectName: "studentRankingCard"

    required property StudentRankingState rankingState

    width: parent ? parent.width : 360

    AnalyticsDivider {}
    CustomCard {
        width: parent.width

        Column {
            width: parent.width
            topPadding: 10

            Button {
                id: toggle
                objectName: "performanceToggle"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 60
                height: 40
                flat: true
                onClicked: card.rankingState.togglePerformance()
                contentItem: AppText {
                    objectName: "performanceToggleLabel"
                    text: card.rankingState.failMode ? "Fail" : "Pass"
                    color: card.rankingState.failMode ? AppTheme.alertRed : AppTheme.materialGreen
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 12
                    horizontalAlignment: Text.AlignHCenter
                }
                background: Rectangle {
                    radius: height / 2
                    color: AppTheme.raisedSurface
                }
            }

            // Read against the pie: the list may hold more than its "Failed" count (malpractice too).
            AppText {
                objectName: "listMakeup"
                visible: text.length > 0 && !card.rankingState.listLoading
                width: parent.width
                topPadding: 8
                leftPadding: 16
                rightPadding: 16
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                role: "bodyMedium"
                bold: true
                color: AppTheme.textGrey
                text: card.rankingState.listMakeup
            }

            Item {
                width: parent.width
                height: 500

                BusyIndicator {
                    objectName: "studentListProgress"
                    anchors.centerIn: parent
                    visible: card.rankingState.listLoading
                    running: visible
                    Material.accent: card.rankingState.failMode ? AppTheme.alertRed : AppTheme.accentGreen
                }
                // Made again for every list, so a new list starts with no search, no sort and its first page.
                Loader {
                    anchors.fill: parent
                    active: !card.rankingState.listLoading
                    // Loaded components cannot be bound to this file on Qt 6.4 (it refuses to load a bound
                    // component), so the linter cannot see this file's ids from inside them: the engine can.
                    // qmllint disable unqualified
                    sourceComponent: StudentRankingTable {
                        students: card.rankingState.students
                        showCollege: card.rankingState.showCollege
                        showDepartment: card.rankingState.showDepartment
                        isPass: !card.rankingState.failMode
                    }
                    // qmllint enable unqualified
                }
            }
        }
    }
    AnalyticsDivider {}
}
