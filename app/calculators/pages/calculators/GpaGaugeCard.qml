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

    GpaGuageChart {
        objectName: "gpaGauge"
        anchors.centerIn: parent
        width: 200
        height: 200
        value: card.value
        caption: card.caption
    }
}
