import QtQuick
import Tallyra
import Tallyra.Charts

// The result breakdown of a group of students: the pie of failed, detained, malpractice, passed and not
// attempted shares, and below it the legend of head counts. `strengthKey` names the figure shown as
// "Strength". Its box is 1.3 times as wide as high unless its parent gives it a height.
Item {
    id: breakdown

    property var figures
    property string strengthKey: "total_students"

    implicitWidth: 360
    implicitHeight: width / 1.3

    // The free height above the legend; the pie is centred in it and, like the chart component it
    // stands for, may reach past it when the space is small. The item takes the whole area, so that
    // titles set outside the ring have room.
    Item {
        id: pieArea
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: legend.top
    }

    PieChart {
        id: pie
        objectName: "resultPie"
        anchors.centerIn: pieArea
        // At least room beside the ring for a touched section's large title (size 25) on either side.
        width: Math.max(pieArea.width, 2 * outerRadius + 60)
        height: Math.max(pieArea.height, 2 * outerRadius + 8)
        figures: breakdown.figures || ({})
        fontFamily: AppTheme.fontFamily
    }

    Column {
        id: legend
        objectName: "resultLegend"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        // Clear of a card's rounded corners (radius 20), so no dot is cut.
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        anchors.bottomMargin: 12
        spacing: 0

        Item {
            width: 1
            height: 10
        }
        // A divider: a hairline centred in 16 of height.
        Item {
            width: parent.width
            height: 16
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                height: 1
                color: AppTheme.mutedGrey
            }
        }
        Item {
            width: 1
            height: 10
        }
        Column {
            width: parent.width
            spacing: 6

            Repeater {
                model: ChartValues.legendRows(breakdown.figures || ({}), breakdown.strengthKey)

                Indicator {
                    required property var modelData
                    objectName: "legend" + modelData.label
                    width: parent.width
                    color: modelData.color
                    text: modelData.label
                    count: modelData.count
                }
            }
        }
    }
}
