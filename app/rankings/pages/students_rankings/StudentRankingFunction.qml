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
            college: tabPage.rankingState.college
            year: tabPage.rankingState.year
            department: tabPage.rankingState.department
            extraLines: tabPage.rankingState.gpaStatus !== "CGPA"
                        ? [{label: "Semester : ", value: tabPage.rankingState.gpaStatus}] : []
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
                height: 430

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
