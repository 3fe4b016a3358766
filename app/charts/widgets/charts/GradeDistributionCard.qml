import QtQuick
import Tallyra
import Tallyra.Charts

// A distribution chart on a raised card. Given a row height, the card is that high per label and shows
// the chart with the title, axis names, colour and label room it is given; without one (the one-subject
// page) it is 500 high and shows "Grades Distribution" in accent green with a label room of 40.
AppCard {
    id: card

    property var labels: []
    property var percentages: []
    property var totals: []
    property string title: "Grades Distribution"
    property string categoryName: "Grades"
    property string valueName: "Percentage"
    property color chartColor: AppTheme.accentGreen
    property real labelRoom: 40
    // Height per label; 0 for the fixed height of 500.
    property real rowHeight: 0

    implicitWidth: 360
    implicitHeight: rowHeight > 0 ? (labels ? labels.length : 0) * rowHeight : 500
    color: AppTheme.cardSurface
    radius: 20
    elevation: 10

    BarChartSample11 {
        objectName: "distributionCardChart"
        anchors.fill: parent
        labels: card.labels
        percentages: card.percentages
        totals: card.totals
        title: card.title
        categoryName: card.categoryName
        valueName: card.valueName
        color: card.chartColor
        labelRoom: card.labelRoom
    }
}
