import QtQuick
import Tallyra.Rankings

// Colleges or departments by pass percentage, as the backend ranked them, 10 to a page.
PagedTable {
    id: rankingTable
    objectName: "rankingTable"

    // True: colleges (the "college" of each row); false: departments.
    property bool isCollege: true
    readonly property string nameRole: isCollege ? "college" : "department"

    header: isCollege ? "College Ranking" : "Department Ranking"
    minimumWidth: 500
    sortColumn: 2
    columns: [
        {role: nameRole, label: isCollege ? "College" : "Department", tooltip: "Engineering Department"},
        {role: "total_students", label: "Total Students", tooltip: "Total Students Count"},
        {role: "pass_count", label: "Pass Count", tooltip: "Passed Students Count"},
        {role: "pass_percentage", label: "Pass %", tooltip: "Pass Percentage"}
    ]
}
