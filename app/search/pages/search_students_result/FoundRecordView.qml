pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Tallyra
import Tallyra.Home
import Tallyra.Student
import Tallyra.Search

// A found student: his header on card surface above the scrolling list of his semesters.
Item {
    id: view
    objectName: "foundRecordView"

    required property SearchStudentScreenState controller

    Rectangle {
        id: header
        objectName: "recordHeader"
        width: parent.width
        height: headerColumn.implicitHeight + 32
        color: AppTheme.cardSurface

        Column {
            id: headerColumn
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 10

            Item {
                width: parent.width
                height: Math.max(recordName.implicitHeight, compare.height)

                AppText {
                    id: recordName
                    objectName: "recordName"
                    width: parent.width - compare.width - 10
                    role: "displaySmall"
                    bold: true
                    wrapMode: Text.Wrap
                    color: view.controller.nameColor
                    text: view.controller.name
                }
                Button {
                    id: compare
                    objectName: "compareButton"
                    anchors.right: parent.right
                    flat: true
                    onClicked: view.controller.openComparison()
                    contentItem: AppText {
                        role: "headlineSmall"
                        bold: true
                        color: AppTheme.accentGreen
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        text: "Compare"
                    }
                    background: Rectangle {
                        implicitWidth: 84
                        implicitHeight: 36
                        radius: height / 2
                        color: AppTheme.raisedSurface
                    }
                }
            }

            Item {
                width: parent.width
                height: Math.max(details.implicitHeight, standing.implicitHeight)

                Column {
                    id: details
                    width: parent.width - standing.width - 12
                    spacing: 20

                    // A student without a college has no line for it.
                    AppText {
                        objectName: "recordCollege"
                        visible: text.length > 0
                        width: parent.width
                        role: "headlineMedium"
                        wrapMode: Text.Wrap
                        text: view.controller.collegeName
                    }
                    AppText {
                        objectName: "recordBatch"
                        width: parent.width
                        role: "headlineMedium"
                        wrapMode: Text.Wrap
                        text: view.controller.batchLine
                    }
                    AppText {
                        objectName: "recordYear"
                        width: parent.width
                        role: "headlineMedium"
                        wrapMode: Text.Wrap
                        text: view.controller.yearLine
                    }
                    VerifiedBadge {
                        width: Math.min(parent.width, number.implicitWidth + 12 + 20 + 15 + 12)

                        AppText {
                            id: number
                            objectName: "recordNumber"
                            role: "headlineSmall"
                            bold: true
                            color: AppTheme.accentGreen
                            text: view.controller.recordNumber
                        }
                    }
                }

                Column {
                    id: standing
                    anchors.right: parent.right
                    width: Math.max(performanceText.implicitWidth, standingMetrics.width) + 32
                    spacing: 8

                    TextMetrics {
                        id: standingMetrics
                        font: AppTheme.textTheme.font("displaySmall", true)
                        text: view.controller.standing.value
                    }

                    AppCard {
                        width: parent.width
                        height: 50
                        color: AppTheme.raisedSurface
                        radius: 10
                        elevation: 10

                        AppText {
                            id: performanceText
                            objectName: "recordPerformance"
                            anchors.centerIn: parent
                            role: "displaySmall"
                            bold: true
                            color: view.controller.passed ? AppTheme.accentGreen : AppTheme.alertRed
                            text: view.controller.performance
                        }
                    }

                    AppCard {
                        width: parent.width
                        height: 50
                        color: AppTheme.alertRed
                        radius: 10
                        elevation: 10

                        Button {
                            objectName: "standingButton"
                            anchors.fill: parent
                            padding: 0
                            onClicked: view.controller.openRanks()
                            background: Rectangle {
                                radius: 10
                                color: AppTheme.raisedSurface
                            }
                            contentItem: AppText {
                                objectName: "standingFigure"
                                role: "displaySmall"
                                bold: true
                                horizontalAlignment: Text.AlignHCenter
                                color: view.controller.standing.color
                                text: view.controller.standing.value
                            }
                        }
                    }

                    AppText {
                        objectName: "standingCaption"
                        anchors.horizontalCenter: parent.horizontalCenter
                        role: "bodySmall"
                        color: AppTheme.textGrey
                        text: view.controller.standing.label
                    }
                }
            }
        }
    }

    ListView {
        id: list
        objectName: "searchSemesterList"
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        topMargin: 5
        bottomMargin: 5
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: view.controller.semesters
        ScrollIndicator.vertical: ScrollIndicator {}

        delegate: SemesterCard {
            required property int index
            required property var semester

            objectName: "semesterCard" + index
            width: list.width
            number: semester
            sgpa: view.controller.sgpaFigure(index)
            backlogs: view.controller.backlogsFigure(index)
            onTapped: view.controller.openSemester(index)
        }
    }
}
