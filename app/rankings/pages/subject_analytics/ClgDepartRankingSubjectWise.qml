import QtQuick
import QtQuick.Controls
import Tallyra
import Tallyra.Charts
import Tallyra.Rankings

// How the colleges or the departments did in one subject, by pass percentage: a toggle between the two
// ("College" in sky blue, "Department" in yellow) above the chart, on a card whose height follows the
// window's width.
Column {
    id: comparison
    objectName: "clgDepartRanking"

    // The subject's college and department rows (JsonListModels).
    property JsonListModel collegeRanking
    property JsonListModel departmentRanking

    readonly property alias comparisonState: cardState

    width: parent ? parent.width : 360

    ClgDepartRankingSubjectWiseState {
        id: cardState
        collegeRanking: comparison.collegeRanking
        departmentRanking: comparison.departmentRanking
    }

    AnalyticsDivider {}

    AppCard {
        objectName: "clgDepartRankingCard"
        width: parent.width
        height: cardState.cardHeightFor(AppTheme.windowWidth)
        color: AppTheme.cardSurface
        radius: 20
        elevation: 10

        Button {
            id: toggle
            objectName: "comparisonToggle"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 8
            flat: true
            contentItem: AppText {
                objectName: "comparisonToggleLabel"
                text: cardState.collegeMode ? "College" : "Department"
                color: cardState.collegeMode ? AppTheme.skyBlue : AppTheme.materialYellow
                font: ChartStyle.font(12, false)
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            background: Rectangle {
                implicitWidth: 64
                implicitHeight: 36
                radius: height / 2
                color: AppTheme.raisedSurface
            }
            onClicked: cardState.toggle()
        }

        BarChartSample11 {
            objectName: "comparisonChart"
            anchors.top: toggle.bottom
            anchors.topMargin: 8
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            labels: cardState.collegeMode ? cardState.collegeNames : cardState.departmentNames
            percentages: cardState.collegeMode ? cardState.collegePassPercentages : cardState.departmentPassPercentages
            totals: cardState.collegeMode ? cardState.collegeAppeared : cardState.departmentAppeared
            title: cardState.collegeMode ? "College Performance" : "Depart.. Performance"
            categoryName: cardState.collegeMode ? "Colleges" : "Departments"
            valueName: "Pass Percentage"
            color: cardState.collegeMode ? AppTheme.skyBlue : AppTheme.amber
            labelRoom: cardState.collegeMode ? 60 : 80
        }
    }
}
