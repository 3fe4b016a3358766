import QtQuick
import Tallyra
import Tallyra.Charts

// The calculated GPA on the gauge, on a card on card surface 250 high.
AppCard {
    id: card

    property real value
    property string caption

    width: parent ? parent.width : 320
    height: 250
    color: AppTheme.cardSurface
    radius: 20
    elevation: 10

    // Centred with its scale below it and the arc's stroke above its box.
    GpaGuageChart {
        id: gauge
        objectName: "gpaGauge"
        readonly property real drawnTop: -10
        anchors.horizontalCenter: parent.horizontalCenter
        y: (card.height - (gauge.fullHeight - gauge.drawnTop)) / 2 - gauge.drawnTop
        value: card.value
        caption: card.caption
    }
}
