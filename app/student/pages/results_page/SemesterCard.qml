import QtQuick
import Tallyra
import Tallyra.Components
import Tallyra.Student

// One semester of a student's results: its title and its SGPA and backlogs; a tap opens it.
Item {
    id: card

    // The semester number as shown.
    property string number
    property var sgpa
    property var backlogs

    signal tapped()

    width: parent ? parent.width : 360
    implicitHeight: surface.height + 10

    AppCard {
        id: surface
        x: 10
        y: 5
        width: parent.width - 20
        height: column.implicitHeight + 30
        color: AppTheme.cardSurface
        radius: 10
        elevation: 10

        Column {
            id: column
            x: 15
            y: 15
            width: parent.width - 30
            spacing: 10

            AppText {
                objectName: "semesterCardTitle"
                role: "displaySmall"
                bold: true
                text: "Semester " + card.number
            }
            EvenlySpacedRow {
                width: parent.width

                StatCard {
                    objectName: "sgpaCard"
                    figure: card.sgpa
                }
                StatCard {
                    objectName: "backlogsCard"
                    figure: card.backlogs
                }
            }
        }

        TapHandler {
            onTapped: card.tapped()
        }
    }
}
