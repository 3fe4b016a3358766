pragma ComponentBehavior: Bound
import QtQuick
import Tallyra
import Tallyra.Charts
import Tallyra.Components
import Tallyra.Search

// Two students side by side: the number of the second asked for above, then both heads, their results,
// their SGPA per semester on one chart, their CGPA ranks and the subjects both took.
SecondaryPage {
    id: page
    objectName: "compareStudents"

    // Who compares (for the usage counter only).
    required property bool isStudent
    required property string hallTicketNumber
    required property string uid
    // The student compared with the one entered here.
    required property string firstNumber

    readonly property color firstColor: AppTheme.accentGreen
    readonly property color secondColor: AppTheme.skyBlue

    title: "Compare"
    controller: CompareStudentsState {
        id: pageState
        objectName: "compareStudentsState"
        isStudent: page.isStudent
        hallTicketNumber: page.hallTicketNumber
        uid: page.uid
        firstNumber: page.firstNumber
    }

    SearchStrip {
        placeholder: "Compare with Hall Ticket Number"
        onSubmitted: (text) => pageState.submitSecond(text)
    }

    Column {
        x: 10
        width: parent.width - 20
        topPadding: 10
        bottomPadding: 20
        spacing: 15

        Row {
            objectName: "comparisonHeads"
            width: parent.width
            spacing: 10

            Repeater {
                model: [
                    { student: pageState.first, number: pageState.firstNumber, colour: page.firstColor, name: "firstHead" },
                    { student: pageState.second, number: pageState.secondNumber, colour: page.secondColor, name: "secondHead" }
                ]

                AppCard {
                    id: head
                    required property var modelData
                    objectName: modelData.name
                    width: (parent.width - 10) / 2
                    height: 150
                    color: AppTheme.cardSurface
                    radius: 10
                    elevation: 10

                    Column {
                        x: 10
                        y: 10
                        width: parent.width - 20
                        spacing: 6

                        Rectangle {
                            width: 24
                            height: 4
                            radius: 2
                            color: head.modelData.colour
                        }
                        AppText {
                            objectName: "headName"
                            width: parent.width
                            role: "bodyLarge"
                            bold: true
                            color: head.modelData.colour
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            text: head.modelData.student.name || (head.modelData.number.length > 0
                                                                  ? head.modelData.number : "—")
                        }
                        AppText {
                            objectName: "headCollege"
                            width: parent.width
                            role: "bodySmall"
                            color: AppTheme.textGrey
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            text: head.modelData.student.college || ""
                        }
                        AppText {
                            objectName: "headBatch"
                            width: parent.width
                            role: "bodySmall"
                            color: AppTheme.textWhite
                            elide: Text.ElideRight
                            text: head.modelData.student.batch || ""
                        }
                        AppText {
                            objectName: "headNumber"
                            width: parent.width
                            role: "bodySmall"
                            color: AppTheme.mutedGrey
                            text: head.modelData.student.number || ""
                        }
                    }
                }
            }
        }

        ComparisonCard {
            objectName: "figuresCard"
            title: "Results"
            rows: pageState.figures
            firstColor: page.firstColor
            secondColor: page.secondColor
        }

        AppCard {
            objectName: "sgpaCard"
            width: parent.width
            height: chart.y + chart.height + 15
            color: AppTheme.cardSurface
            radius: 10
            elevation: 10

            AppText {
                id: chartTitle
                x: 15
                y: 15
                role: "headlineMedium"
                bold: true
                text: "SGPA per semester"
            }

            LineChart {
                id: chart
                objectName: "comparisonChart"
                x: 15 - overdraw
                y: chartTitle.y + chartTitle.height + 15 - overdraw
                width: parent.width - 30 + 2 * overdraw
                height: 220
                overdraw: 8
                firstCategory: 1
                lastCategory: Math.max(2, pageState.lastSemester)
                minValue: 5
                maxValue: 10
                curveSmoothness: 0.35
                dotFill: AppTheme.cardSurface
                borderColor: AppTheme.mutedGrey
                borderWidth: 2.5
                tooltipMargin: 16
                tooltipColor: ChartStyle.tooltipColor
                fontFamily: AppTheme.fontFamily
                lines: [{ points: pageState.firstLine, color: page.firstColor, areaOpacity: 0.1 },
                        { points: pageState.secondLine, color: page.secondColor, areaOpacity: 0.1 }]

                categoryAxis {
                    name: "Semesters"
                    nameFont: AppTheme.textTheme.font("bodyMedium", true)
                    nameColor: AppTheme.textGrey
                    nameIndent: 30
                    interval: 1
                    labelFont: AppTheme.textTheme.font("bodyMedium", true)
                    labelColor: AppTheme.textWhite
                    labelGap: 8
                    labelRoom: 35
                }
                valueAxis {
                    name: "SGPA"
                    nameFont: AppTheme.textTheme.font("bodyMedium", true)
                    nameColor: AppTheme.textGrey
                    nameIndent: 40
                    interval: 1
                    labelsAlignLeft: true
                    labelFont: AppTheme.textTheme.font("bodyMedium", true)
                    labelColor: AppTheme.textWhite
                    labelRoom: 25
                }
            }
        }

        ComparisonCard {
            objectName: "ranksCard"
            title: "CGPA ranks"
            rows: pageState.ranks
            firstColor: page.firstColor
            secondColor: page.secondColor
        }

        ComparisonCard {
            objectName: "subjectsCard"
            title: "Subjects in common"
            rows: pageState.subjects
            firstColor: page.firstColor
            secondColor: page.secondColor
            emptyText: pageState.hasFirst && pageState.hasSecond ? "No subject in common." : ""
        }
    }
}
