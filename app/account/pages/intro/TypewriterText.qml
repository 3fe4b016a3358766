import QtQuick
import Tallyra

// A text typed out once, character by character (40 ms each, linear), in the display-small role.
// Tapping does not complete it. The untyped rest is laid out but transparent, so lines do not jump
// while the text grows. Typing starts from the first character each time `playing` turns true;
// stopping keeps what is typed.
AppText {
    id: typewriter

    // The whole text to type.
    property string fullText
    property int millisecondsPerCharacter: 40
    // Characters on screen so far (0 until the animation below runs).
    property int typedCount
    property bool playing: true
    readonly property string typedText: fullText.substring(0, typedCount)
    readonly property bool finished: typedCount >= fullText.length

    function markup(plain) {
        return plain.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/\n/g, "<br>")
    }

    role: "displaySmall"
    wrapMode: Text.Wrap
    textFormat: Text.StyledText
    text: markup(typedText) + (finished ? "" : "<font color=\"transparent\">" + markup(fullText.substring(typedCount)) + "</font>")

    NumberAnimation on typedCount {
        running: typewriter.playing
        from: 0
        to: typewriter.fullText.length
        duration: typewriter.fullText.length * typewriter.millisecondsPerCharacter
        easing.type: Easing.Linear
    }
}
