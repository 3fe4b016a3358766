import QtQuick
import QtQuick.Controls
import Tallyra
import Tallyra.Components
import Tallyra.Charts
import Tallyra.Rankings

// One tab's page of the student ranking, scrolling: the header with the selection, the pass/fail pie when
// anyone passed, the distributions when there are any, and the student list.
Flickable {
    id: tabPage

    required property StudentRankingState rankingState

    contentHeight: content.implicitHeight
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    ScrollIndicator.vertical: ScrollIndicator {}

    Column {
        id: content
        objectName: "studentRankingView"
        width: tabPage.width

        AnalyticsHeader {
            readonly property var shown: tabPage.rankingState.shownSelection
            college: shown.college ?? ""
            year: shown.year ?? ""
            department: shown.department ?? ""
            extraLines: shown.gpaStatus && shown.gpaStatus !== "CGPA"
                        ? [{label: "Semester : ", value: shown.gpaStatus}] : []
        }

        Column {
            objectName: "passFailSection"
            width: parent.width
            visible: tabPage.rankingState.showsPie

            AppText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                role: "displayMedium"
                bold: true
                text: "Pass / Fail Ratio"
            }
            CustomCard {
                width: parent.width
                // A 430-high surface: the card's own 5 of margin above and below come on top.
                height: 430 + 10

                PieChartSample2 {
                    objectName: "passFailPie"
                    width: parent.width
                    height: parent.height
                    figures: tabPage.rankingState.stats
                }
            }
        }

        DistributionCard {
            visible: tabPage.rankingState.hasDistribution
            gpaDistribution: tabPage.rankingState.gpaDistribution
            backlogDistribution: tabPage.rankingState.backlogDistribution
            passCount: tabPage.rankingState.passCount
            failCount: tabPage.rankingState.failCount
        }

        StudentRankingCard {
            rankingState: tabPage.rankingState
        }
    }
}
