pragma ComponentBehavior: Bound
import QtQuick
import Tallyra
import Tallyra.Components
import Tallyra.Student

// One semester: its SGPA ranks when it has them, then a card per subject.
SecondaryPage {
    id: page
    objectName: "semestersPage"

    // The semester entry, and the student's record without its semesters.
    required property var semester
    required property var record

    title: pageState.title
    controller: SemestersState {
        id: pageState
        objectName: "semestersState"
        semester: page.semester
        record: page.record
    }

    Item {
        objectName: "semesterRanks"
        visible: pageState.hasRanks
        width: parent.width
        height: visible ? rankCard.height + 20 : 0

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

    Repeater {
        model: pageState.subjects

        SubjectCard {
            required property int index
            objectName: "subjectCard" + index
            name: pageState.subjectName(index)
            grade: pageState.gradeFigure(index)
            tappable: pageState.opensSubject(index)
            onTapped: pageState.openSubject(index)
        }
    }
}
