import QtQuick
import Tallyra
import Tallyra.Charts

// The SGPA progression on a card across the page, half the window high.
Item {
    id: card
    objectName: "lineGraphCard"

    property var sgpaBySemester
    property real cgpa: 5
    property bool passed: false

    readonly property real windowHeight: Window.height > 0 ? Window.height : 756

    width: parent ? parent.width : 360
    implicitHeight: surface.height + 20

    AppCard {
        id: surface
        x: 20
        y: 10
        width: parent.width - 40
        height: card.windowHeight * (Window.width === 0 || Window.width >= 360 ? 0.5 : 0.53)
        color: AppTheme.cardSurface
        radius: 20
        elevation: 10

        LineChartSample2 {
            objectName: "profileLineChart"
            anchors.fill: parent
            anchors.margins: 5
            sgpaData: card.sgpaBySemester
            cgpa: card.cgpa
            passed: card.passed
        }
    }
}
