pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Tallyra
import Tallyra.Rankings

// The students of one subject, one college and one department: a search by hall ticket number or name
// over a table of their grades and backlogs, 10 to a page, in the order received.
Item {
    id: table
    objectName: "subjectAnalyticsTable"

    // The students (a JsonListModel with Htno, Name, grade and total_backlogs).
    property var students
    // The rows shown (filteredData).
    readonly property alias filteredData: filtered

    implicitWidth: 360
    implicitHeight: 500

    SubjectAnalyticsTableData {
        id: filtered
        source: table.students
        searchText: search.text
    }

    TextField {
        id: search
        objectName: "studentSearchField"
        x: 10
        y: 10
        width: parent.width - 20
        height: 52
        placeholderText: "Search by Hall Ticket No or Name"
        placeholderTextColor: AppTheme.textGrey
        color: AppTheme.textWhite
        selectionColor: AppTheme.alertRed
        selectedTextColor: AppTheme.textWhite
        font: AppTheme.textTheme.font("bodyLarge")
        verticalAlignment: TextInput.AlignVCenter
        leftPadding: 48
        rightPadding: 48
        topPadding: 0
        bottomPadding: 0

        cursorDelegate: Rectangle {
            width: 2
            color: AppTheme.amber
            visible: search.activeFocus && search.selectionStart === search.selectionEnd
        }
        background: Rectangle {
            radius: 30
            color: AppTheme.raisedSurface
        }

        AppIcon {
            anchors.left: parent.left
            anchors.leftMargin: 14
            anchors.verticalCenter: parent.verticalCenter
            name: "search"
            color: AppTheme.textGrey
        }
        Image {
            objectName: "studentSearchMark"
            anchors.right: parent.right
            anchors.rightMargin: 14
            anchors.verticalCenter: parent.verticalCenter
            width: 24
            height: 24
            sourceSize.width: 48
            sourceSize.height: 48
            source: AppTheme.asset("assets/icons/AppIconYellow.svg")
        }
    }

    PagedTable {
        objectName: "studentsPerformanceTable"
        anchors.top: search.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        rows: filtered
        header: "Students Performance"
        minimumWidth: 500
        showFirstLastButtons: true
        sortColumn: 2
        columns: [
            {role: "Htno", label: "H.T. N.O.", tooltip: "Hall Ticket Number"},
            {role: "Name", label: "Student Name", tooltip: "Name of the student"},
            {role: "grade", label: "Grade", tooltip: "Grade Scored"},
            {role: "total_backlogs", label: "Backlogs", tooltip: "Total Active Backlogs"}
        ]
    }
}
