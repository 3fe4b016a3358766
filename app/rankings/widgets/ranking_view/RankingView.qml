import QtQuick
import Tallyra
import Tallyra.Components
import Tallyra.Charts
import Tallyra.Rankings

// One ranking (CollegeRankingWidget / DepartmentRankingWidget): the header with the selection, then, when
// the first row passed anyone, the pass-percentage chart and the ranking table; when nothing is published
// for the selection, a line that says so.
Column {
    id: view

    required property var selection
    required property var names
    required property var percentages
    // The rows (a JsonListModel).
    required property var rows
    required property bool showsFigures
    // The answer for the selection was empty.
    property bool nothingPublished: false
    // True: colleges are ranked; false: departments.
    property bool isCollege: true
    // Room for the chart's labels.
    property real labelRoom: 60

    width: parent ? parent.width : 360
    spacing: 0

    AnalyticsHeader {
        college: view.selection.college ?? ""
        year: view.selection.year ?? ""
        department: view.selection.department ?? ""
        extraLines: view.selection.gpaStatus && view.selection.gpaStatus !== "CGPA"
                    ? [{label: "Semester : ", value: view.selection.gpaStatus}] : []
    }

    NothingPublished {
        visible: view.nothingPublished
    }

    Column {
        objectName: "rankingFigures"
        width: parent.width
        visible: view.showsFigures

        AppText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            role: "displayMedium"
            bold: true
            text: "Pass / Fail Ratio"
        }
        CustomCard {
            width: parent.width

            BarChartSample9 {
                width: parent.width
                labels: view.names
                percentages: view.percentages
                labelRoom: view.labelRoom
            }
        }
        AnalyticsDivider {}
        CustomCard {
            width: parent.width

            RankingTable {
                width: parent.width
                height: 500
                rows: view.rows
                isCollege: view.isCollege
            }
        }
    }
}
