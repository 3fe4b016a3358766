pragma ComponentBehavior: Bound
import QtQuick
import Tallyra
import Tallyra.Account

// Three digit boxes for the last three digits of a hall ticket number. Only 0–9 are taken; `completed`
// reports the digits each time the three boxes become full.
Item {
    id: input

    // The digits typed so far.
    readonly property string text: pageState.text
    readonly property bool inputFocused: field.activeFocus

    signal completed(string digits)

    // Gives the keyboard to the input (what a tap on the boxes does).
    function focusInput() {
        field.forceActiveFocus()
    }

    implicitWidth: boxes.implicitWidth
    implicitHeight: boxes.implicitHeight

    LastThreeDigitInputState {
        id: pageState
        onCompleted: (digits) => input.completed(digits)
    }

    // The one field that takes the keys; the boxes only draw its text.
    TextInput {
        id: field
        objectName: "digitField"
        width: 1
        height: 1
        opacity: 0
        inputMethodHints: Qt.ImhDigitsOnly | Qt.ImhNoPredictiveText
        onTextEdited: {
            const kept = pageState.edit(text)
            if (kept !== text)
                text = kept
            cursorPosition = text.length
        }
        // The next digit always goes after the last one.
        onCursorPositionChanged: if (cursorPosition !== text.length) cursorPosition = text.length
    }

    Row {
        id: boxes
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 16

        Repeater {
            model: pageState.length

            Rectangle {
                id: box
                required property int index
                readonly property int look: pageState.look(index, pageState.text.length, field.activeFocus)
                readonly property string digit: pageState.text.charAt(index)

                objectName: "digitBox" + index
                width: 60
                height: 80
                radius: 16
                border.width: 2
                border.color: look === LastThreeDigitInputState.Filled ? AppTheme.accentGreen
                            : look === LastThreeDigitInputState.Focused ? AppTheme.amber : AppTheme.alertRed
                color: look === LastThreeDigitInputState.Filled ? AppTheme.cardSurface : "transparent"

                AppText {
                    id: digitText
                    objectName: "digitText" + box.index
                    anchors.centerIn: parent
                    role: "displayLarge"
                    bold: true
                    color: "white"
                    text: box.digit

                    NumberAnimation on scale {
                        id: grow
                        running: false
                        from: 0
                        to: 1
                        duration: 180
                        // Ease-in: cubic (0.42, 0, 1, 1).
                        easing.type: Easing.BezierSpline
                        easing.bezierCurve: [0.42, 0.0, 1.0, 1.0, 1.0, 1.0]
                    }
                }

                onDigitChanged: if (digit !== "") grow.restart()
            }
        }
    }

    TapHandler {
        onTapped: input.focusInput()
    }
}
