import QtQuick
import QtQuick.Controls
import Tallyra
import Tallyra.Student

// The profile's statistics, scrolling: the stats card, the SGPA progression, then the backlogs chart for
// a student who failed, or his ranks for anyone else.
Flickable {
    id: stats
    objectName: "profileStats"

    required property ProfilePageState figures

    component Heading: AppText {
        x: 20
        topPadding: 10
        role: "displayMedium"
        bold: true
    }

    contentHeight: column.implicitHeight
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    ScrollIndicator.vertical: ScrollIndicator {}

    Column {
        id: column
        width: stats.width

        Heading {
            text: "Stats"
        }
        StatsCard {
            figures: stats.figures
        }
        Heading {
            text: "Performance"
        }
        LineGraphCard {
            sgpaBySemester: stats.figures.sgpaBySemester
            cgpa: stats.figures.chartCgpa
            passed: stats.figures.passed
        }
        BarGraphCard {
            visible: stats.figures.failed
            backlogsBySemester: stats.figures.backlogsBySemester
        }
        Heading {
            objectName: "rankingHeading"
            visible: !stats.figures.failed
            text: "Ranking"
        }
        RankingCard {
            visible: !stats.figures.failed
            ranks: stats.figures.ranks
        }
        Item {
            width: 1
            height: 25
        }
    }
}
