import QtQuick
import Tallyra
import Tallyra.Charts

// Every chart on figures shaped like the backend's, one page at a time (`page`), for the look-book
// pictures: gauges, bars, distribution, line, pie.
Rectangle {
    id: gallery

    property string page: "gauges"
    // The line chart's view and the touched states the pictures show.
    property bool cgpaView: false

    color: AppTheme.pageBackground
    implicitWidth: 360
    implicitHeight: content.implicitHeight + 40

    readonly property var backlogSemesterData: ({ "1": "0", "2": "3", "3": "1", "4": "5", "5": "0", "6": "2" })
    readonly property var sgpaBySemester: ({ "1": "7.42", "2": "8.05", "3": "6.88", "4": "8.61", "5": "9.12", "6": "NA", "7": null })
    readonly property var colleges: [
        "Karvell Institute of Technology", "Sri Venkata College of Engineering", "Riverside Engineering College",
        "Godavari Institute", "Northfield College of Engineering", "St. Mary's Engineering College",
        "Annapurna Institute of Science", "Lakeview Technical College", "Hill Crest Engineering",
        "Deccan College of Technology"]
    readonly property var collegePass: [91.3, 87.5, 84.25, 80.1, 76.9, 71.0, 66.67, 60.4, 52.2, 41.8]
    readonly property var gpaRanges: ["9-10", "8-9", "7-8", "6-7", "5-6", "< 5"]
    readonly property var gpaPercent: [12.5, 27.08, 37.5, 14.58, 6.25, 2.09]
    readonly property var gpaTotals: [48, 48, 48, 48, 48, 48]
    readonly property var subjectFigures: ({
        total_students: 312, total_appeared: 298, pass_count: 221, fail_count: 61, det_count: 4, mal_count: 2,
        not_attempted_count: 14, pass_percentage: "74.16", fail_percentage: "20.47", det_percentage: 1.34,
        mal_percentage: "0.67", not_attempted_percentage: "4.70" })

    Column {
        id: content
        objectName: "galleryContent"
        x: 0
        y: 20
        width: parent.width
        spacing: 20

        // Gauges: SGPA and CGPA gauges, the credits gauge (and one with no total), the gender ring.
        Column {
            visible: gallery.page === "gauges"
            width: parent.width
            spacing: 20
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                GpaGuageChart { value: 8.37; caption: "SGPA" }
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 40
                CredGuageChart { earned: 118; total: 160; color: AppTheme.accentGreen }
                CredGuageChart { earned: 0; total: 0; color: AppTheme.amber }
            }
            Item {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 300
                height: 220
                ProgressArc {
                    configuration: ProgressArc.Gender
                    sweep: ChartValues.genderRingSweep(62.5)
                    x: 50 - overhang
                    y: 10 - overhang
                }
            }
        }

        BarChartSample8 {
            objectName: "galleryBacklogs"
            visible: gallery.page === "backlogs"
            width: parent.width
            backlogData: gallery.backlogSemesterData
        }

        BarChartSample9 {
            objectName: "galleryPassRanking"
            visible: gallery.page === "ranking"
            width: parent.width
            labels: gallery.colleges
            percentages: gallery.collegePass
            labelRoom: 90
        }

        Column {
            visible: gallery.page === "distribution"
            width: parent.width
            spacing: 20
            GradeDistributionCard {
                objectName: "galleryDistributionCard"
                width: parent.width
                labels: gallery.gpaRanges
                percentages: gallery.gpaPercent
                totals: gallery.gpaTotals
                title: "GPA Distribution"
                categoryName: "GPA Range"
                valueName: "Percentage"
                chartColor: AppTheme.skyBlue
                labelRoom: 50
                rowHeight: 70
            }
            GradeDistributionCard {
                width: parent.width
                labels: ["O", "A+", "A", "B+", "B", "C", "F"]
                percentages: [8.4, 17.2, 24.9, 21.0, 12.3, 6.1, 10.1]
                totals: [298, 298, 298, 298, 298, 298, 298]
            }
        }

        LineChartSample2 {
            objectName: "galleryProgression"
            visible: gallery.page === "line"
            width: parent.width
            sgpaData: gallery.sgpaBySemester
            cgpa: 8.02
            passed: true
            cgpaView: gallery.cgpaView
        }

        Column {
            visible: gallery.page === "pie"
            width: parent.width
            spacing: 20
            PassFailRatioCard {
                objectName: "galleryPassFailNamed"
                subjectName: "Engineering Mathematics - II"
                figures: gallery.subjectFigures
            }
            PieChartSample2 {
                width: parent.width
                figures: ({ total_students: 640, pass_count: 512, fail_count: 128, pass_percentage: 80.0, fail_percentage: 20.0 })
            }
        }
    }
}
