import QtQuick
import Tallyra
import Tallyra.Charts

// The backlogs of each semester, on a 370-high card across the page.
Item {
    id: card
    objectName: "barGraphCard"

    property var backlogsBySemester

    width: parent ? parent.width : 360
    implicitHeight: visible ? surface.height + 20 : 0

    AppCard {
        id: surface
        x: 20
        y: 10
        width: parent.width - 40
        height: 370
        color: AppTheme.cardSurface
        radius: 20
        elevation: 10

        BarChartSample8 {
            objectName: "profileBarChart"
            anchors.fill: parent
            anchors.leftMargin: 5
            anchors.rightMargin: 5
            anchors.topMargin: 20
            backlogData: card.backlogsBySemester
        }
    }
}
