import QtQuick
import Tallyra

// A paragraph of differently coloured (and optionally bold) runs: spans is a list of
// { text, color, bold }; a run without colour is text white. Line breaks in the runs are kept.
AppText {
    id: paragraph

    property var spans: []
    // The paragraph without its styling.
    readonly property string plainText: spans.map(span => span.text).join("")

    function markup(plain) {
        return plain.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/\n/g, "<br>")
    }

    // Runs for a bulleted list: each item preceded by a line break and a bullet ("\n• ", in bulletColor
    // when given) and followed by `after`.
    function bulletSpans(items, bulletColor, after) {
        let runs = []
        for (const item of items) {
            runs.push(bulletColor === undefined ? { text: "\n• " } : { text: "\n• ", color: bulletColor })
            runs.push({ text: item + (after === undefined ? "" : after) })
        }
        return runs
    }

    wrapMode: Text.Wrap
    textFormat: Text.StyledText
    text: spans.map(span => {
        let run = markup(span.text)
        if (span.bold)
            run = "<b>" + run + "</b>"
        if (span.color !== undefined)
            run = "<font color=\"" + span.color + "\">" + run + "</font>"
        return run
    }).join("")
}
