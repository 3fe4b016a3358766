import QtQuick
import QtQuick.Controls
import Tallyra
import Tallyra.Rankings

// The students of a ranking, 10 to a page: a search over the hall ticket numbers, names and the shown
// college and department columns, a sort by hall ticket number (tap its heading), and "Reset Table" back
// to the list as received. The columns follow the narrowing and the list's status (passed or failed).
Item {
    id: studentTable
    objectName: "studentRankingTable"

    // The students (a JsonListModel of student rows).
    required property JsonListModel students
    required property bool showDepartment
    required property bool showCollege
    required property bool isPass
    readonly property alias rows: studentRows
    readonly property alias columnRule: columnRule

    StudentRankingColumns {
        id: columnRule
        isPass: studentTable.isPass
        showCollege: studentTable.showCollege
        showDepartment: studentTable.showDepartment
    }
    JsonTableProxy {
        id: studentRows
        objectName: "studentRows"
        source: studentTable.students
        searchColumns: columnRule.searchColumns
        searchText: searchField.text
    }

    AppText {
        objectName: "noStudents"
        anchors.centerIn: parent
        visible: studentTable.students.count === 0
        role: "displaySmall"
        bold: true
        color: "white"
        text: "No data available."
    }

    TextField {
        id: searchField
        objectName: "studentSearchField"
        visible: !noStudentsShown
        readonly property bool noStudentsShown: studentTable.students.count === 0
        anchors.top: parent.top
        anchors.topMargin: 12
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        height: 52
        placeholderText: "Search by Hall Ticket No or Name"
        placeholderTextColor: AppTheme.textGrey
        color: "white"
        selectionColor: studentTable.isPass ? AppTheme.accentGreen : AppTheme.alertRed
        selectedTextColor: AppTheme.textWhite
        font: AppTheme.textTheme.font("bodyLarge")
        verticalAlignment: TextInput.AlignVCenter
        leftPadding: 48
        rightPadding: 44
        topPadding: 0
        bottomPadding: 0

        // The table is loaded, so this file cannot be bound to its components on Qt 6.4, and qmllint
        // cannot see this file's ids from inside the cursor: the engine can.
        // qmllint disable unqualified
        cursorDelegate: Rectangle {
            width: 2
            color: studentTable.isPass ? AppTheme.accentGreen : AppTheme.alertRed
            visible: searchField.activeFocus && searchField.selectionStart === searchField.selectionEnd
        }
        // qmllint enable unqualified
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
            objectName: "searchMark"
            anchors.right: parent.right
            anchors.rightMargin: 14
            anchors.verticalCenter: parent.verticalCenter
            width: 20
            height: 20
            sourceSize.width: 40
            sourceSize.height: 40
            source: AppTheme.asset(studentTable.isPass ? "assets/icons/AppsIcon.svg" : "assets/icons/AppsIconRed.svg")
        }
    }

    PagedTable {
        id: table
        objectName: "studentPagedTable"
        visible: !searchField.noStudentsShown
        anchors.top: searchField.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        rows: studentRows
        columns: columnRule.columns
        header: columnRule.header
        headerColor: columnRule.headerColor
        headerRole: "headlineMedium"
        headingRole: "headlineSmall"
        minimumWidth: columnRule.minimumWidth
        rowsPerPage: 10
        showFirstLastButtons: true
        sortColumn: studentRows.sortColumn === columnRule.sortableColumn ? 0 : -1
        sortAscending: studentRows.sortAscending
        onHeadingTapped: (role) => studentRows.toggleSort(role)
        actions: ToolButton {
            id: resetButton
            objectName: "resetTableButton"
            implicitWidth: 40
            implicitHeight: 40
            onClicked: {
                studentRows.reset()
                searchField.clear()
            }
            contentItem: AppIcon {
                name: "refresh"
                color: AppTheme.textWhite
            }
            HoverHandler {
                id: resetHover
            }
            ToolTip.visible: resetHover.hovered
            ToolTip.text: "Reset Table"
            ToolTip.delay: 500
        }
    }
}
