pragma ComponentBehavior: Bound
import QtQuick
import Tallyra

// The head of every analytics view: the college in large bold letters ("KU" for the whole university), the
// batch, the screen's own lines, the department, and a divider.
Column {
    id: header

    property string college
    // The enrolment year as text ("2021"): the batch runs to four years later.
    property string year
    property string department
    // Lines between the batch and the department: {label, value}.
    property var extraLines: []

    width: parent ? parent.width : 360
    spacing: 4

    AppText {
        objectName: "headerCollege"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        role: "displayLarge"
        bold: true
        text: header.college
    }

    HeaderLine {
        label: "Batch : "
        value: header.year.length > 0 ? header.year + " - " + (Number(header.year) + 4) : ""
    }
    Repeater {
        model: header.extraLines
        delegate: HeaderLine {
            required property var modelData
            label: modelData.label
            value: modelData.value
        }
    }
    HeaderLine {
        label: "Department : "
        value: header.department
    }

    AnalyticsDivider {}
}
