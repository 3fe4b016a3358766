import QtQuick
import Tallyra.Rankings

// The departments of a year ranked by pass percentage, overall or per semester, optionally in one college.
UnitRankingPage {
    id: page
    objectName: "departmentRanking"

    required property string hallTicketNumber

    title: "Department Ranking"
    titleRole: "displaySmall"
    isCollege: false
    labelRoom: 90
    offeredFilters: ["College"]
    rankingState: DepartmentRankingState {
        objectName: "departmentRankingState"
        hallTicketNumber: page.hallTicketNumber
    }
}
