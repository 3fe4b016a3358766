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

    required property SubjectAnalyticsState analytics

    contentHeight: content.implicitHeight
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    ScrollIndicator.vertical: ScrollIndicator {}

    Column {
        id: content
        objectName: "subjectAnalyticsView"
        width: view.width

        AnalyticsHeader {
            readonly property var shown: view.analytics.shownSelection
            college: shown.college ?? ""
            year: shown.year ?? ""
            department: shown.department ?? ""
            extraLines: [{label: "Semester : ", value: shown.semNum ?? ""}]
        }

        GradeDistributionCard {
            objectName: "subjectRankingCard"
            visible: !view.analytics.subjectChosen && !view.analytics.allDepartments
            width: parent.width
            labels: view.analytics.subjectNames
            percentages: view.analytics.failPercentages
            totals: view.analytics.appearedCounts
            title: "Subject Ranking"
            categoryName: "Subjects"
            valueName: "Fail Percentage"
            chartColor: AppTheme.alertRed
            labelRoom: 100
            rowHeight: 100
        }

        Column {
            objectName: "chosenSubjectSection"
            visible: view.analytics.subjectChosen
            width: parent.width

            PassFailRatioCard {
                objectName: "subjectPassFail"
                width: parent.width
                subjectName: view.analytics.chosenSubjectName
                figures: view.analytics.summary
            }

            AnalyticsDivider {
                visible: view.analytics.hasGradeDistribution
            }
            GradeDistributionCard {
                objectName: "gradeDistributionCard"
                visible: view.analytics.hasGradeDistribution
                width: parent.width
                labels: view.analytics.gradeLabels
                percentages: view.analytics.gradePercentages
                totals: view.analytics.gradeTotals
                title: "Grades Distribution"
                categoryName: "Grades"
                valueName: "Percentage"
                chartColor: AppTheme.accentGreen
                labelRoom: 40
                rowHeight: 50
            }

            ClgDepartRankingSubjectWise {
                visible: view.analytics.showsComparison
                width: parent.width
                collegeRanking: view.analytics.collegeRanking
                departmentRanking: view.analytics.departmentRanking
            }

            Column {
                objectName: "studentsSection"
                visible: view.analytics.showsStudents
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
                        students: view.analytics.students
                    }
                }
            }
        }
    }
}
