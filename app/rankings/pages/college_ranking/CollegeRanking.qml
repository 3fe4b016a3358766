import QtQuick
import Tallyra.Rankings

// The colleges of a year ranked by pass percentage, overall or per semester, optionally in one department.
UnitRankingPage {
    id: page
    objectName: "collegeRanking"

    required property string hallTicketNumber

    title: "College Ranking"
    isCollege: true
    offeredFilters: ["Department"]
    rankingState: CollegeRankingState {
        objectName: "collegeRankingState"
        hallTicketNumber: page.hallTicketNumber
    }
}
