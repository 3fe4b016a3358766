import QtQuick
import QtQuick.Controls
import Tallyra
import Tallyra.Components
import Tallyra.Charts
import Tallyra.Rankings

// One semester's page of the subject analytics, scrolling: the header, then either the subjects ranked by
// fail percentage (one department chosen) or the picked subject: its pass/fail pie, its grades and, by
// the narrowing, how colleges and departments compare in it or its students.
Flickable {
    id: view

    required property SubjectAnalyticsState pageState

    contentHeight: content.implicitHeight
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    ScrollIndicator.vertical: ScrollIndicator {}

    Column {
        id: content
        objectName: "subjectAnalyticsView"
        width: view.width

        AnalyticsHeader {
            college: view.pageState.college
            year: view.pageState.year
            department: view.pageState.department
            extraLines: [{label: "Semester : ", value: view.pageState.semNum}]
        }

        GradeDistributionCard {
            objectName: "subjectRankingCard"
            visible: !view.pageState.subjectChosen && !view.pageState.allDepartments
            width: parent.width
            labels: view.pageState.subjectNames
            percentages: view.pageState.failPercentages
            totals: view.pageState.appearedCounts
            title: "Subject Ranking"
            categoryName: "Subjects"
            valueName: "Fail Percentage"
            chartColor: AppTheme.alertRed
            labelRoom: 100
            rowHeight: 100
        }

        Column {
            objectName: "chosenSubjectSection"
            visible: view.pageState.subjectChosen
            width: parent.width

            PassFailRatioCard {
                objectName: "subjectPassFail"
                width: parent.width
                subjectName: view.pageState.chosenSubjectName
                figures: view.pageState.summary
            }

            AnalyticsDivider {
                visible: view.pageState.hasGradeDistribution
            }
            GradeDistributionCard {
                objectName: "gradeDistributionCard"
                visible: view.pageState.hasGradeDistribution
                width: parent.width
                labels: view.pageState.gradeLabels
                percentages: view.pageState.gradePercentages
                totals: view.pageState.gradeTotals
                title: "Grades Distribution"
                categoryName: "Grades"
                valueName: "Percentage"
                chartColor: AppTheme.accentGreen
                labelRoom: 40
                rowHeight: 50
            }

            ClgDepartRankingSubjectWise {
                visible: view.pageState.showsComparison
                width: parent.width
                collegeRanking: view.pageState.collegeRanking
                departmentRanking: view.pageState.departmentRanking
            }

            Column {
                objectName: "studentsSection"
                visible: view.pageState.showsStudents
                width: parent.width

                // The divider before the students, in text grey.
                Item {
                    width: parent.width
                    height: 18

                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width
                        height: 2
                        color: AppTheme.textGrey
                    }
                }
                CustomCard {
                    width: parent.width

                    SubjectAnalyticsTable {
                        width: parent.width
                        height: 500
                        students: view.pageState.students
                    }
                }
            }
        }
    }
}
