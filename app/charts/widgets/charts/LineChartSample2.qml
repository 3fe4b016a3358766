import QtQuick
import QtQuick.Controls
import Tallyra
import Tallyra.Charts

// The grade progression: the SGPA of each semester as a curved accent-green line on a 5–10 scale; the
// toggle switches to the CGPA view, which adds the CGPA as a flat line (amber when passed, alert red
// otherwise) across the semesters that have an SGPA.
Item {
    id: chart

    // Semester number as text ("1" … "8") → SGPA as decimal text or number.
    property var sgpaData
    property real cgpa
    // True when the student's overall performance is "Passed".
    property bool passed: false
    // False: the SGPA view; true: the CGPA view.
    property bool cgpaView: false

    readonly property var sgpaPoints: ChartValues.sgpaPoints(sgpaData || ({}))
    readonly property color cgpaColor: passed ? AppTheme.amber : AppTheme.alertRed
    readonly property string axisNameRole: cgpaView ? "headlineSmall" : "bodyLarge"

    implicitWidth: 360
    implicitHeight: toolbar.height + 40 + width - 30

    Row {
        id: toolbar
        width: parent.width
        // Two flexible spaces, the toggle, one flexible space, the information button.
        readonly property real flexible: Math.max(0, (width - toggle.width - info.width) / 3)

        Item {
            width: toolbar.flexible * 2
            height: 1
        }
        Button {
            id: toggle
            objectName: "viewToggle"
            anchors.verticalCenter: parent.verticalCenter
            flat: true
            contentItem: AppText {
                objectName: "viewToggleLabel"
                text: chart.cgpaView ? "CGPA" : "SGPA"
                color: chart.cgpaView ? AppTheme.amber : AppTheme.materialGreen
                font: ChartStyle.font(12, false)
                lineHeight: 12 * AppTheme.textTheme.bodyLarge.height
                horizontalAlignment: Text.AlignHCenter
            }
            background: Rectangle {
                implicitWidth: 64
                implicitHeight: 40
                radius: height / 2
                color: AppTheme.raisedSurface
            }
            onClicked: chart.cgpaView = !chart.cgpaView
        }
        Item {
            width: toolbar.flexible
            height: 1
        }
        ChartInfoButton {
            id: info
            objectName: "lineInfoButton"
            anchors.verticalCenter: parent.verticalCenter
            dialog: helpDialog
        }
    }

    LineChart {
        id: lines
        objectName: "gradeChart"
        // The box is square, 15 in from each side and 40 below the toolbar; dots at the range's edges
        // reach past it.
        x: 15 - overdraw
        y: toolbar.height + 40 - overdraw
        width: chart.width - 30 + 2 * overdraw
        height: width
        overdraw: 8
        firstCategory: 1
        lastCategory: 8
        minValue: 5
        maxValue: 10
        curveSmoothness: 0.35
        dotFill: AppTheme.cardSurface
        borderColor: AppTheme.mutedGrey
        borderWidth: 2.5
        tooltipMargin: 16
        tooltipColor: ChartStyle.tooltipColor
        fontFamily: AppTheme.fontFamily
        lines: chart.cgpaView
               ? [{ points: ChartValues.cgpaPoints(chart.sgpaData || ({}), chart.cgpa), color: chart.cgpaColor, areaOpacity: 0.1 },
                  { points: chart.sgpaPoints, color: AppTheme.accentGreen, areaOpacity: 0.1 }]
               : [{ points: chart.sgpaPoints, color: AppTheme.accentGreen, areaOpacity: 0.2 }]

        categoryAxis {
            name: "Semesters"
            nameFont: AppTheme.textTheme.font(chart.axisNameRole, true)
            nameColor: AppTheme.textGrey
            nameIndent: 30
            interval: 1
            labelFont: AppTheme.textTheme.font("bodyLarge", true)
            labelColor: AppTheme.textWhite
            labelGap: 8
            labelRoom: 35
        }
        valueAxis {
            name: "Grades"
            nameFont: AppTheme.textTheme.font(chart.axisNameRole, true)
            nameColor: AppTheme.textGrey
            nameIndent: 50
            interval: 1
            gradeLabels: true
            labelsAlignLeft: true
            labelFont: AppTheme.textTheme.font("bodyLarge", true)
            labelColor: AppTheme.textWhite
            labelRoom: 25
        }
    }

    ChartHelpDialog {
        id: helpDialog
        objectName: "lineHelpDialog"
        text: "This line chart represents your academic performance over semesters. The X-axis shows the semesters (1 to 8), while the Y-axis indicates your grades (SGPA/CGPA). Switch between SGPA and CGPA using the toggle button."
    }
}
