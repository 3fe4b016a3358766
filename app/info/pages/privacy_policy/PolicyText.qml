import QtQuick
import Tallyra

// A policy page's long text: body text (headline small, text white) with section headings (display
// small, bold, accent green) and stressed sentences (bold). Views give `text` built with the helpers
// below; every heading and paragraph ends with a blank line unless it is built without one.
Text {
    id: policy

    property real bodyLineHeight: 1.0

    width: parent ? parent.width : 0
    wrapMode: Text.Wrap
    textFormat: Text.RichText
    color: AppTheme.textWhite
    font: AppTheme.textTheme.font("headlineSmall")
    lineHeight: bodyLineHeight

    function escaped(text) {
        return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
    }
    // A section heading and its blank line. Rich text reads a pixel size only as a whole number (a
    // scaled 14.000000000000002px is dropped and the heading falls back to the body's size).
    function heading(text) {
        return "<span style=\"font-size:" + Math.round(AppTheme.textTheme.displaySmall.size) + "px; color:" + AppTheme.accentGreen
                + "\"><b>" + escaped(text) + "</b></span><br><br>"
    }
    function paragraph(text) {
        return escaped(text) + "<br><br>"
    }
    function stressed(text) {
        return "<b>" + escaped(text) + "</b><br><br>"
    }
    // Text without the blank line after it.
    function run(text) {
        return escaped(text)
    }
    function boldRun(text) {
        return "<b>" + escaped(text) + "</b>"
    }
}
