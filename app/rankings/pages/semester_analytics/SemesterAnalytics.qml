import QtQuick
import Tallyra
import Tallyra.Components
import Tallyra.Charts
import Tallyra.Rankings

// The semesters of one enrolment year compared by fail percentage: a bar chart and a table under the
// header, for the whole university or the chosen college and/or department.
SecondaryPage {
    id: page
    objectName: "semesterAnalytics"

    required property string hallTicketNumber

    title: "Semester Analytics"
    controller: SemesterAnalyticsState {
        id: pageState
        objectName: "semesterAnalyticsState"
        hallTicketNumber: page.hallTicketNumber
    }
    actions: FilterWidget {
        offered: ["College", "Department", "Pass/Failed"]
        onApplied: (selection) => pageState.applyFilters(selection)
    }
    barBottom: [
        RefetchBar {
            visible: pageState.loading && pageState.answered
        },
        StaleLine {
            visible: pageState.stale
            onClicked: pageState.retry()
        }
    ]

    Item {
        width: page.width
        height: page.bodyHeight
        visible: pageState.loading && !pageState.answered

        VectorAnimation {
            objectName: "semesterPendingAnimation"
            anchors.centerIn: parent
            width: 150
            height: 150
            source: AppTheme.asset("assets/animations/BoltAnimation2.json")
        }
    }

    Column {
        objectName: "semesterView"
        width: page.width
        visible: !(pageState.loading && !pageState.answered)

        AnalyticsHeader {
            college: pageState.shownCollege
            year: pageState.shownYear
            department: pageState.shownDepartment
            extraLines: pageState.hasRows ? [{label: "Total : ", value: String(pageState.totalStudents)}] : []
        }
        NothingPublished {
            visible: pageState.answered && !pageState.hasRows
            period: "batch"
        }

        Column {
            objectName: "semesterFigures"
            width: parent.width
            visible: pageState.hasRows && pageState.showsFigures

            CustomCard {
                objectName: "barChartCard"
                width: parent.width

                BarChartSample11 {
                    width: parent.width
                    labels: pageState.labels
                    percentages: pageState.failPercentages
                    totals: pageState.totals
                    title: "Semester Performance"
                    categoryName: "Semesters"
                    valueName: "Fail Percentage"
                    color: AppTheme.alertRed
                    labelRoom: 70
                }
            }
            AnalyticsDivider {}
            CustomCard {
                width: parent.width

                SemesterAnalyticsTable {
                    width: parent.width
                    height: 500
                    rows: pageState.rows
                }
            }
        }
    }
}
