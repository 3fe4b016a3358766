import QtQuick
import Tallyra
import Tallyra.Components
import Tallyra.Rankings

// Demographics: the gender make-up of one enrolment year of the whole university, a college, a department
// or both, as a ring with its figures; placeholder figures until the first answer.
SecondaryPage {
    id: page
    objectName: "studentBody"

    required property string hallTicketNumber

    title: "Demographics"
    controller: StudentBodyState {
        id: pageState
        objectName: "studentBodyState"
        hallTicketNumber: page.hallTicketNumber
    }
    actions: FilterWidget {
        offered: ["Year", "College", "Department"]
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

    AnalyticsHeader {
        college: pageState.shownCollege
        year: pageState.shownYear
        department: pageState.shownDepartment
    }
    AppText {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        role: "displayMedium"
        bold: true
        text: "Gender Ratio"
    }
    CustomCard {
        width: parent.width

        GenderPieChart {
            objectName: "genderChart"
            width: parent.width
            height: 400
            malePercentage: pageState.malePercentage
            totalStudents: pageState.totalStudents
            maleCount: pageState.maleCount
            femaleCount: pageState.femaleCount
        }
    }
    AnalyticsDivider {}
}
