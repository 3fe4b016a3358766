import QtQuick
import Tallyra

// One line of an analytics header: its label in bold, its value in regular, both text grey.
AppText {
    property string label
    property string value
    // The line as read, for the tests and the accessibility tree.
    readonly property string line: label + value

    function escaped(text) {
        return String(text).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
    }

    objectName: "headerLine " + label.trim()
    width: parent ? parent.width : 360
    leftPadding: 16
    rightPadding: 16
    wrapMode: Text.Wrap
    textFormat: Text.StyledText
    role: "headlineMedium"
    color: AppTheme.textGrey
    text: "<b>" + escaped(label) + "</b>" + escaped(value)
    Accessible.name: line
}
