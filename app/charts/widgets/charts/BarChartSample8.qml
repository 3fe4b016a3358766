import QtQuick
import Tallyra
import Tallyra.Charts

// Active backlogs per semester: eight alert-red bars on a 0–15 scale under the "Semester Backlogs Count"
// header, whose information button explains the chart.
Item {
    id: chart

    // Semester number as text ("1" … "8") → count of active backlogs as decimal text.
    property var backlogData

    implicitWidth: 360
    implicitHeight: width

    Row {
        id: header
        objectName: "backlogsHeader"
        width: parent.width
        // The header's items spread apart: equal space between each.
        readonly property real itemsWidth: icon.width + 12 + title.width + info.width
        spacing: Math.max(0, (width - itemsWidth) / 3)

        AppIcon {
            id: icon
            anchors.verticalCenter: parent.verticalCenter
            name: "bar_chart"
            color: AppTheme.alertRed
        }
        Item {
            width: 12
            height: 1
        }
        AppText {
            id: title
            anchors.verticalCenter: parent.verticalCenter
            role: "headlineMedium"
            bold: true
            text: "Semester Backlogs Count"
        }
        ChartInfoButton {
            id: info
            objectName: "backlogsInfoButton"
            anchors.verticalCenter: parent.verticalCenter
            dialog: helpDialog
        }
    }

    BarChart {
        id: bars
        objectName: "backlogsChart"
        // The top value label reaches above the box, into the space under the header.
        anchors.fill: parent
        anchors.margins: -overdraw
        anchors.topMargin: header.height + 32 - overdraw
        overdraw: 10
        values: ChartValues.backlogCounts(chart.backlogData || ({}))
        minValue: 0
        maxValue: 15
        barWidth: 20
        barRadius: 5
        barColor: AppTheme.alertRed
        outlineWidth: 2
        tooltip: BarChart.Count
        tooltipMargin: 10
        tooltipColor: ChartStyle.tooltipColor
        fontFamily: AppTheme.fontFamily

        categoryAxis {
            name: "Semesters"
            nameFont: AppTheme.textTheme.font("bodyLarge", true)
            nameColor: AppTheme.textGrey
            nameIndent: 30
            labels: ["1", "2", "3", "4", "5", "6", "7", "8"]
            labelFont: ChartStyle.font(14, true)
            labelColor: AppTheme.textWhite
            labelGap: 16
            labelRoom: 38
        }
        valueAxis {
            name: "Active Backlogs"
            nameFont: AppTheme.textTheme.font("bodyLarge", true)
            nameColor: AppTheme.textGrey
            nameIndent: 50
            interval: 3
            labelFont: ChartStyle.font(12, true)
            labelColor: AppTheme.textWhite
            labelGap: 8
            labelRoom: 40
        }
    }

    ChartHelpDialog {
        id: helpDialog
        objectName: "backlogsHelpDialog"
        text: "This line chart represents your academic performance over semesters. The X-axis shows the semesters (1 to 8), while the Y-axis indicates your backlog count in each semester. "
    }
}
