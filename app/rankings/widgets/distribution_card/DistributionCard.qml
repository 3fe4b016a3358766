import QtQuick
import QtQuick.Controls
import Tallyra
import Tallyra.Components
import Tallyra.Charts
import Tallyra.Rankings

// The group's GPA and backlog distributions on one card, switched by a small toggle ("GPA" / "Backlogs").
// Without both head counts the bars' head counts cannot be told, and the card says there is no data.
Column {
    id: card
    objectName: "distributionCard"

    // The answer's distributions (JsonValue objects) and head counts (whole numbers or undefined).
    property var gpaDistribution
    property var backlogDistribution
    property var passCount
    property var failCount
    readonly property alias bars: bars

    width: parent ? parent.width : 360

    DistributionBars {
        id: bars
        gpaDistribution: card.gpaDistribution
        backlogDistribution: card.backlogDistribution
        passCount: card.passCount
        failCount: card.failCount
    }

    AnalyticsDivider {}
    CustomCard {
        width: parent.width
        // The card's own 5 of margin above and below come on top of the surface's height.
        height: bars.cardHeight(Window.width > 0 ? Window.width : 360) + 10

        Item {
            width: parent.width
            height: parent.height

            Button {
                id: toggle
                objectName: "distributionToggle"
                anchors.top: parent.top
                anchors.topMargin: 10
                anchors.horizontalCenter: parent.horizontalCenter
                flat: true
                onClicked: bars.gpaMode = !bars.gpaMode
                contentItem: AppText {
                    objectName: "distributionToggleLabel"
                    text: bars.gpaMode ? "GPA" : "Backlogs"
                    color: bars.gpaMode ? AppTheme.accentGreen : AppTheme.materialRed
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 12
                    horizontalAlignment: Text.AlignHCenter
                }
                background: Rectangle {
                    implicitWidth: 64
                    implicitHeight: 40
                    radius: height / 2
                    color: AppTheme.raisedSurface
                }
            }

            BarChartSample11 {
                objectName: "distributionChart"
                anchors.top: toggle.bottom
                anchors.topMargin: 10
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: 5
                visible: bars.drawable
                labels: bars.labels
                percentages: bars.percentages
                totals: bars.totals
                title: bars.title
                categoryName: bars.categoryName
                valueName: "Percentage"
                color: bars.color
            }
            AppText {
                objectName: "distributionUnavailable"
                anchors.centerIn: parent
                visible: !bars.drawable
                role: "displaySmall"
                bold: true
                color: "white"
                text: "No data available."
            }
        }
    }
}
