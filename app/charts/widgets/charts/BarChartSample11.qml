import QtQuick
import Qt5Compat.GraphicalEffects
import Tallyra
import Tallyra.Charts

// A percentage distribution with head counts: bars in the given colour running left to right over slate
// tracks to 100, one per category from the top, under a titled header. A bar's tooltip gives its
// percentage and the head count it stands for. Square unless its parent gives it a height.
Item {
    id: chart

    property var labels: []
    property var percentages: []
    // Room for the category labels.
    property real labelRoom: 60
    // Per label: the head count 100 % stands for.
    property var totals: []
    property string categoryName
    property string valueName
    property string title
    property color color: AppTheme.accentGreen

    implicitWidth: 360
    implicitHeight: width

    Row {
        id: header
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(implicitWidth, parent.width)
        spacing: 12

        Item {
            anchors.verticalCenter: parent.verticalCenter
            width: 25
            height: 25
            Image {
                id: headerIcon
                anchors.fill: parent
                sourceSize.width: 50
                sourceSize.height: 50
                source: AppTheme.asset("assets/icons/distribution.svg")
                visible: GraphicsInfo.api === GraphicsInfo.Software
            }
            // Recoloured to the chart's colour (a shader: the software scene graph shows it as drawn).
            ColorOverlay {
                anchors.fill: parent
                source: headerIcon
                color: chart.color
                visible: GraphicsInfo.api !== GraphicsInfo.Software
            }
        }
        AppText {
            objectName: "distributionTitle"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, chart.width - 25 - 12)
            role: "displaySmall"
            bold: true
            text: chart.title
            elide: Text.ElideRight
        }
    }

    BarChart {
        objectName: "distributionChart"
        anchors.fill: parent
        anchors.topMargin: header.height + 5
        anchors.bottomMargin: 10
        quarterTurned: true
        valueEndRoom: 12
        values: chart.percentages || []
        totals: chart.totals || []
        minValue: 0
        maxValue: 100
        barWidth: 15
        barRadius: 5
        barColor: chart.color
        outlineWidth: 2
        trackValue: 100
        trackColor: AppTheme.slate
        tooltip: BarChart.PercentageAndHeadCount
        tooltipDetailColor: AppTheme.amber
        tooltipMargin: 30
        tooltipColor: ChartStyle.tooltipColor
        fontFamily: AppTheme.fontFamily

        categoryAxis {
            name: chart.categoryName
            nameFont: AppTheme.textTheme.font("headlineSmall", true)
            nameColor: AppTheme.mutedGrey
            nameIndent: 60
            labels: chart.labels || []
            labelFont: ChartStyle.font(9, true)
            labelColor: "white"
            labelLines: 3
            labelRoom: chart.labelRoom
            // Long names show their beginning, cut at the bar's side.
            labelsAlignLeft: true
        }
        valueAxis {
            name: chart.valueName
            nameFont: ChartStyle.font(12, true)
            nameColor: AppTheme.mutedGrey
            nameIndent: 50
            interval: 20
            labelFont: ChartStyle.font(10, true)
            labelColor: AppTheme.textGrey
            labelGap: 10
            labelRoom: 40
        }
    }
}
