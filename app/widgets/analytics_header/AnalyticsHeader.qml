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

    function escaped(text) {
        return String(text).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
    }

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

    Repeater {
        model: [{label: "Batch : ", value: header.year.length > 0 ? header.year + " - " + (Number(header.year) + 4) : ""}]
            .concat(header.extraLines)
            .concat([{label: "Department : ", value: header.department}])
        delegate: AppText {
            required property var modelData
            // The line as read, for the tests and the accessibility tree.
            readonly property string line: modelData.label + modelData.value
            objectName: "headerLine " + modelData.label.trim()
            Accessible.name: line
            width: header.width
            leftPadding: 16
            rightPadding: 16
            wrapMode: Text.Wrap
            textFormat: Text.StyledText
            role: "headlineMedium"
            color: AppTheme.textGrey
            text: "<b>" + header.escaped(modelData.label) + "</b>" + header.escaped(modelData.value)
        }
    }

    AnalyticsDivider {}
}
