import QtQuick
import Tallyra
import Tallyra.Charts

// Pass percentages ranked by college or department: accent-green bars running left to right over slate
// tracks to 100, one per category from the top, under the "Pass to Fail Ratio" header.
Item {
    id: chart

    // Category labels (college or department names) and their pass percentages, in the same order.
    property var labels: []
    property var percentages: []
    // Room for the category labels.
    property real labelRoom: 60

    implicitWidth: 360
    implicitHeight: width / 0.6

    Row {
        id: header
        anchors.top: parent.top
        anchors.topMargin: 10
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 12

        Image {
            anchors.verticalCenter: parent.verticalCenter
            width: 25
            height: 25
            sourceSize.width: 50
            sourceSize.height: 50
            source: AppTheme.asset("assets/icons/PfRatioRotated.svg")
        }
        AppText {
            anchors.verticalCenter: parent.verticalCenter
            text: "Pass to Fail Ratio"
            font: ChartStyle.font(18, true)
            lineHeight: 18 * AppTheme.textTheme.displayLarge.height
        }
    }

    BarChart {
        objectName: "passPercentageChart"
        anchors.fill: parent
        anchors.margins: 10
        anchors.topMargin: header.y + header.height + 5
        quarterTurned: true
        valueEndRoom: 12
        values: chart.percentages || []
        minValue: 0
        maxValue: 100
        barWidth: 15
        barRadius: 5
        barColor: AppTheme.accentGreen
        outlineWidth: 2
        trackValue: 100
        trackColor: AppTheme.slate
        tooltip: BarChart.WholePercentage
        tooltipMargin: 30
        tooltipColor: ChartStyle.tooltipColor
        fontFamily: AppTheme.fontFamily

        categoryAxis {
            name: "Colleges"
            nameFont: AppTheme.textTheme.font("headlineSmall", true)
            nameColor: AppTheme.mutedGrey
            nameIndent: 60
            labels: chart.labels || []
            labelFont: ChartStyle.font(10, true)
            labelColor: "white"
            labelRoom: chart.labelRoom
            // Long names show their beginning, cut at the bar's side.
            labelsAlignLeft: true
        }
        valueAxis {
            name: "Percentage"
            nameFont: ChartStyle.font(12, true)
            nameColor: AppTheme.mutedGrey
            nameIndent: 50
            interval: 20
            labelFont: ChartStyle.font(10, true)
            labelColor: AppTheme.textGrey
            labelGap: 8
            labelRoom: 30
        }
    }
}
