import QtQuick
import Tallyra
import Tallyra.Components
import Tallyra.Student

// A student's four CGPA ranks.
SecondaryPage {
    id: page
    objectName: "ranksPage"

    // `clg_dep`, `clg`, `dep`, `year`, their totals, `dep_name` and `clg_name`.
    required property var ranks

    title: "Ranks"
    controller: RanksState {
        id: pageState
        objectName: "ranksState"
        input: page.ranks
    }

    Item {
        width: parent.width
        height: rankCard.height + 20

        AppCard {
            id: rankCard
            x: 10
            y: 10
            width: parent.width - 20
            height: scopes.implicitHeight + 40
            color: AppTheme.cardSurface
            radius: 10
            elevation: 10

            RankScopes {
                id: scopes
                x: 10
                y: 20
                width: parent.width - 20
                ranks: pageState.ranks
            }
        }
    }
}
