import QtQuick
import QtQuick.Controls
import Tallyra
import Tallyra.Components
import Tallyra.Charts
import Tallyra.Calculators

// The CGPA calculator: say how many semesters are done, enter the SGPA of each, calculate.
SecondaryPage {
    id: page
    objectName: "cgpaCalculator"

    required property string hallTicketNumber

    title: "CGPA Calculator"
    controller: CgpaCalculatorState {
        id: pageState
        objectName: "cgpaCalculatorState"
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
                    objectName: "countHeading"
                    width: parent.width
                    role: "headlineMedium"
                    bold: true
                    wrapMode: Text.Wrap
                    text: "How many semesters completed?"
                }
                ChoicesPlaceholder {
                    visible: pageState.choices.length === 0
                }
                CustomDropdownButton {
                    objectName: "countDropdown"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(implicitWidth, parent.width)
                    visible: pageState.choices.length > 0
                    label: "Semester Done"
                    hint: "Semester Completed"
                    entries: pageState.choices
                    onSelected: (value) => { if (value !== "") pageState.choose(value) }
                }
            }
        }

        Column {
            objectName: "semesterSection"
            width: parent.width
            spacing: 10
            visible: pageState.chosen !== "" && pageState.rows.length > 0

            AppCard {
                width: parent.width
                height: 40
                color: AppTheme.cardSurface
                radius: 10
                elevation: 10

                AppText {
                    anchors.left: parent.left
                    anchors.leftMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    role: "displaySmall"
                    text: "Semester #"
                }
                AppText {
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    role: "displaySmall"
                    text: "SGPA"
                }
            }

            ListView {
                id: semesterList
                objectName: "semesterList"
                width: parent.width
                height: 250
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
                    id: semesterRow
                    required property int index
                    required property string modelData

                    objectName: "semesterRow" + index
                    width: semesterList.width
                    removable: pageState.removable
                    removalTitle: "Remove Semester"
                    removalName: "Semester " + modelData
                    onRemoveConfirmed: pageState.removeRow(modelData)

                    rowContent: Row {
                        AppText {
                            objectName: "semesterName"
                            anchors.verticalCenter: parent.verticalCenter
                            width: semesterRow.availableWidth - 10 - 90
                            role: "displaySmall"
                            bold: true
                            color: AppTheme.skyBlue
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            text: semesterRow.modelData
                        }
                        Item { width: 10; height: 1 }
                        SingleDecimalNumberInput {
                            objectName: "sgpaInput"
                            anchors.verticalCenter: parent.verticalCenter
                            text: pageState.enteredText(semesterRow.modelData)
                            missing: pageState.unfilledRows.includes(semesterRow.modelData)
                            onValueAccepted: (value) => pageState.enter(semesterRow.modelData, value)
                            onValueCleared: pageState.clearEntry(semesterRow.modelData)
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
                text: "Calculate CGPA"
                icon.name: "calculate"
                onClicked: pageState.calculate()
            }

            Column {
                objectName: "cgpaResult"
                width: parent.width
                visible: pageState.result !== 0

                GpaGaugeCard {
                    objectName: "gaugeCard"
                    value: pageState.result
                    caption: "CGPA"
                }
                Item { width: 1; height: 10 }
                AppCard {
                    width: parent.width
                    height: 400
                    color: AppTheme.cardSurface
                    radius: 20
                    elevation: 10

                    LineChartSample2 {
                        objectName: "gradeProgression"
                        anchors.fill: parent
                        anchors.margins: 5
                        sgpaData: pageState.chartEntries
                        cgpa: pageState.result
                    }
                }
                Item { width: 1; height: 20 }
            }
        }
    }
}
