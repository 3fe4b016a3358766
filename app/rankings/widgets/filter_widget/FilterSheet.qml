pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Tallyra
import Tallyra.Components
import Tallyra.Rankings

// The bottom sheet in which the filter values are chosen: the year, then the college and/or the
// department as the sheet's kind asks, each from the list the level above gives. "Apply" closes it with the
// selection; swiping it down or tapping outside closes it with nothing. Every opening starts empty.
Drawer {
    id: sheet
    objectName: "filterSheet"

    property var years: []
    readonly property alias sheetState: sheetState

    // "Apply", with {year, college, department}.
    signal applied(var selection)

    function openFor(kind, breakdown) {
        sheetState.kind = kind
        sheetState.breakdown = breakdown
        sheetState.reset()
        open()
    }

    parent: Overlay.overlay
    edge: Qt.BottomEdge
    // Opened by the filter button only, never by a drag from the window's edge.
    dragMargin: 0
    modal: true
    padding: 0
    width: parent ? parent.width : 360
    height: body.implicitHeight

    FilterSheetState {
        id: sheetState
        years: sheet.years
    }

    background: Rectangle {
        color: AppTheme.cardSurface
        radius: 20
        // Only the top corners are curved.
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: parent.radius
            color: parent.color
        }
    }

    Column {
        id: body
        width: parent.width
        topPadding: 24
        bottomPadding: 24
        spacing: 16

        FilterSection {
            objectName: "yearSection"
            heading: "Year:"
            label: "Year"
            hint: "Select Year"
            entries: sheetState.years
            generation: sheetState.yearGeneration
            onChosen: (value) => sheetState.chooseYear(value)
        }
        FilterSection {
            objectName: "collegeSection"
            visible: sheetState.collegeSectionShown
            heading: "College:"
            label: "College"
            hint: "Select College"
            entries: sheetState.colleges
            generation: sheetState.collegeGeneration
            onChosen: (value) => sheetState.chooseCollege(value)
        }
        FilterSection {
            objectName: "departmentSection"
            visible: sheetState.departmentSectionShown
            heading: "Department:"
            label: sheetState.kind === FilterSheetState.YearCollegeDepartment ? "Deparmtent" : "Department"
            hint: "Select Department"
            entries: sheetState.departments
            generation: sheetState.departmentGeneration
            onChosen: (value) => sheetState.chooseDepartment(value)
        }

        Row {
            objectName: "sheetButtons"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: sheetState.buttonsShown
            spacing: 20

            CustomButton {
                objectName: "resetButton"
                text: "Reset"
                icon.name: "refresh"
                iconFirst: true
                color: AppTheme.alertRed
                onClicked: sheetState.reset()
            }
            CustomButton {
                objectName: "applyButton"
                text: "Apply"
                icon.name: "add"
                iconFirst: true
                onClicked: {
                    const selection = sheetState.selection()
                    sheet.close()
                    sheet.applied(selection)
                }
            }
        }
    }
}
