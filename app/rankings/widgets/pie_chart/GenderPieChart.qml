pragma ComponentBehavior: Bound
import QtQuick
import Tallyra
import Tallyra.Charts

// The gender chart: a rose-pink ring whose sky-blue part sweeps to the male share in 2 s (again from 0
// whenever the share changes), the gender icon inside it, and a legend of total, male and female figures
// at the lower left.
Item {
    id: chart

    property real malePercentage: 69
    property int totalStudents: 100
    property int maleCount: 69
    property int femaleCount: 31
    property color maleColor: AppTheme.skyBlue
    property color femaleColor: AppTheme.rosePink
    property color totalColor: AppTheme.amber
    property string totalLabel: "Total Students      :"
    property string maleLabel: "Male Students       :"
    property string femaleLabel: "Female Students   :"
    property url icon: AppTheme.asset("assets/icons/Gender.svg")
    property point iconPosition: Qt.point(70, 60)
    // The sweep drawn now (radians).
    property real sweep: 0
    readonly property alias sweepAnimation: sweepAnimation

    function play() {
        sweepAnimation.stop()
        sweepAnimation.to = ChartValues.genderRingSweep(malePercentage)
        sweepAnimation.start()
    }

    onMalePercentageChanged: play()
    Component.onCompleted: play()

    NumberAnimation {
        id: sweepAnimation
        objectName: "genderSweepAnimation"
        target: chart
        property: "sweep"
        from: 0
        duration: 2000
        easing.type: Easing.InOutCubic
    }

    // The arc painter's 300 × 300 canvas, placed so that the ring (its 200 × 200 box at the canvas' origin)
    // stands in the middle of the chart's width.
    Item {
        id: canvas
        x: (chart.width - 200) / 2
        y: (chart.height - height) / 2
        width: 300
        height: 300

        ProgressArc {
            objectName: "genderRing"
            configuration: ProgressArc.Gender
            sweep: chart.sweep
            x: -overhang
            y: -overhang
        }
        Image {
            x: chart.iconPosition.x
            y: chart.iconPosition.y
            width: 80
            height: 80
            sourceSize.width: 160
            sourceSize.height: 160
            source: chart.icon
        }
    }

    Column {
        anchors.left: parent.left
        anchors.leftMargin: 20
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 20
        spacing: 6

        Repeater {
            model: [
                {name: "total", color: chart.totalColor, label: chart.totalLabel,
                 value: " " + chart.totalStudents},
                {name: "male", color: chart.maleColor, label: chart.maleLabel,
                 value: " " + chart.maleCount + " (" + chart.malePercentage.toFixed(2) + " %)"},
                {name: "female", color: chart.femaleColor, label: chart.femaleLabel,
                 value: " " + chart.femaleCount + " (" + (100 - chart.malePercentage).toFixed(2) + " %)"}
            ]
            delegate: Row {
                id: legendRow
                required property var modelData
                spacing: 8

                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 10
                    height: 10
                    radius: 5
                    color: legendRow.modelData.color
                }
                AppText {
                    role: "headlineSmall"
                    color: AppTheme.textGrey
                    text: legendRow.modelData.label
                }
                AppText {
                    objectName: "legend " + legendRow.modelData.name
                    role: "headlineSmall"
                    bold: true
                    color: legendRow.modelData.color
                    text: legendRow.modelData.value
                }
            }
        }
    }
}
