import QtQuick
import Tallyra.Rankings

// The semesters of the year with their fail counts and percentages, 10 to a page.
PagedTable {
    objectName: "semesterAnalyticsTable"
    header: "Semester Performance"
    minimumWidth: 300
    sortColumn: 2
    columns: [
        {role: "label", label: "Semester", tooltip: "Semester"},
        {role: "fail_count", label: "Fail Count", tooltip: "Failed Students Count"},
        {role: "fail_percentage", label: "Fail %", tooltip: "Pass Percentage"}
    ]
}
