import QtQuick
import QtQuick.Controls
import Tallyra
import Tallyra.Components
import Tallyra.Calculators

// The SGPA calculator: pick a semester, enter a grade point per course, calculate.
SecondaryPage {
    id: page
    objectName: "sgpaCalculator"

    required property string hallTicketNumber

    title: "SGPA Calculator"
    controller: SgpaCalculatorState {
        id: pageState
        objectName: "sgpaCalculatorState"
        hallTicketNumber: page.hallTicketNumber
    }

    Column {
        x: 20
        width: parent.width - 40
        topPadding: 20
        bottomPadding: 10
        spacing: 10

        CustomCard {
            padded: true

            Column {
                width: parent.width
                spacing: 15

                AppText {
                    objectName: "semesterHeading"
                    width: parent.width
                    role: "headlineSmall"
                    bold: true
                    wrapMode: Text.Wrap
                    text: "Select a Semester to Compute SGPA"
                }
                ChoicesPlaceholder {
                    visible: pageState.choices.length === 0
                }
                CustomDropdownButton {
                    objectName: "semesterDropdown"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(implicitWidth, parent.width)
                    visible: pageState.choices.length > 0
                    label: "Semester"
                    hint: "Select Semester"
                    entries: pageState.choices
                    onSelected: (value) => { if (value !== "") pageState.choose(value) }
                }
            }
        }

        Column {
            objectName: "courseSection"
            width: parent.width
            spacing: 10
            visible: pageState.chosen !== "" && pageState.rows.length > 0

            AppCard {
                width: parent.width
                height: 40
                color: AppTheme.slate
                radius: 10
                elevation: 10

                AppText {
                    anchors.left: parent.left
                    anchors.leftMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    role: "displaySmall"
                    text: "#"
                }
                AppText {
                    anchors.centerIn: parent
                    role: "displaySmall"
                    text: "Course Name"
                }
                AppText {
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    role: "displaySmall"
                    text: "Grade"
                }
            }

            ListView {
                id: courseList
                objectName: "courseList"
                width: parent.width
                height: 300
                clip: true
                spacing: 8
                boundsBehavior: Flickable.StopAtBounds
                model: pageState.rows
                ScrollIndicator.vertical: ScrollIndicator {}

                // Each row's content is a component the row loads, so this file cannot bind its components to
                // it (Qt 6.4 refuses to load a bound component) and qmllint cannot see ids from inside the
                // delegate: the engine can.
                // qmllint disable unqualified
                delegate: CalculatorRow {
                    id: courseRow
                    required property int index
                    required property string modelData

                    objectName: "courseRow" + index
                    width: courseList.width
                    removable: pageState.removable
                    removalTitle: "Remove Subject"
                    removalName: modelData
                    onRemoveConfirmed: pageState.removeRow(modelData)

                    rowContent: Row {
                        AppText {
                            objectName: "coursePosition"
                            anchors.verticalCenter: parent.verticalCenter
                            role: "bodyLarge"
                            bold: true
                            text: courseRow.index + 1
                        }
                        Item { width: 16; height: 1 }
                        AppText {
                            objectName: "courseName"
                            anchors.verticalCenter: parent.verticalCenter
                            width: courseRow.availableWidth - 16 - 10 - 60 - 24
                            role: "bodyLarge"
                            bold: true
                            color: AppTheme.skyBlue
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            text: courseRow.modelData
                        }
                        Item { width: 10; height: 1 }
                        SingleNumberInput {
                            objectName: "gradeInput"
                            anchors.verticalCenter: parent.verticalCenter
                            text: pageState.enteredText(courseRow.modelData)
                            missing: pageState.unfilledRows.includes(courseRow.modelData)
                            onValueAccepted: (value) => pageState.enter(courseRow.modelData, value)
                            onValueCleared: pageState.clearEntry(courseRow.modelData)
                        }
                    }
                }
                // qmllint enable unqualified
            }

            CalculatorDivider {}

            CustomButton {
                objectName: "calculateButton"
                anchors.horizontalCenter: parent.horizontalCenter
                iconFirst: false
                text: "Calculate SGPA"
                icon.name: "calculate"
                onClicked: pageState.calculate()
            }

            GpaGaugeCard {
                objectName: "gaugeCard"
                visible: pageState.result !== 0
                value: pageState.result
                caption: "SGPA"
            }
        }
    }
}
