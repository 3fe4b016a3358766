pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Tallyra
import Tallyra.Components
import Tallyra.Calculators

// The small number field of the calculators: filters what is typed, and on submit or when it loses the
// focus hands an accepted number to `valueAccepted`; any other non-empty text raises one invalid-input
// dialog, whose "OK" clears the field. An emptied field (by the user or by "OK") says `valueCleared`, so
// that no earlier value keeps counting unseen. `missing` marks a field the calculation still needs.
// SingleNumberInput and SingleDecimalNumberInput configure it.
TextField {
    id: field

    // False: whole grade points 5 to 10; true: decimals 5.00 to 10.00.
    property bool decimal: false
    property real borderWidth: 2
    property real borderRadius: 10
    // The dialog's message, with the numbers marked up in bold amber.
    property string rangeMessage
    readonly property alias dialogOpen: dialog.visible
    property bool missing: false

    signal valueAccepted(var value)
    signal valueCleared()

    // What submitting and leaving the field do.
    function validate() {
        if (dialog.visible)
            return
        const value = rules.accept(text)
        if (value !== undefined)
            field.valueAccepted(value)
        else if (text.length > 0)
            dialog.open()
        else
            field.valueCleared()
    }

    function amber(text) {
        return "<b><font color='" + AppTheme.amber + "'>" + text + "</font></b>"
    }

    horizontalAlignment: TextInput.AlignHCenter
    verticalAlignment: TextInput.AlignBottom
    placeholderTextColor: AppTheme.mutedGrey
    selectionColor: AppTheme.alertRed
    selectedTextColor: AppTheme.textWhite
    inputMethodHints: decimal ? Qt.ImhFormattedNumbersOnly : Qt.ImhDigitsOnly
    leftPadding: 4
    rightPadding: 4
    topPadding: 0
    bottomPadding: 4

    cursorDelegate: Rectangle {
        width: 2
        color: AppTheme.accentGreen
        visible: field.activeFocus && field.selectionStart === field.selectionEnd
    }

    background: InputOutline {
        borderWidth: field.borderWidth
        radius: field.borderRadius
        gapWidth: 0
        borderColor: !field.enabled || (field.missing && !field.activeFocus) ? AppTheme.alertRed
                     : field.activeFocus ? AppTheme.amber : AppTheme.accentGreen
    }

    GradeEntryRules {
        id: rules
        decimal: field.decimal
    }

    onTextEdited: {
        const kept = rules.filter(text)
        if (kept !== text)
            text = kept
    }
    onAccepted: validate()
    onActiveFocusChanged: if (!activeFocus) validate()

    AppDialog {
        id: dialog
        objectName: "invalidInputDialog"
        title: "Invalid Input"
        titleColor: AppTheme.alertRed
        actionsAlignment: Qt.AlignRight
        closePolicy: Popup.NoAutoClose

        AppText {
            objectName: "invalidInputMessage"
            width: parent.width
            role: "headlineSmall"
            wrapMode: Text.Wrap
            textFormat: Text.StyledText
            text: field.rangeMessage
        }

        actions: DialogAction {
            objectName: "invalidInputOk"
            text: "OK"
            role: "headlineMedium"
            color: AppTheme.accentGreen
            onClicked: {
                field.clear()
                field.valueCleared()
                dialog.close()
            }
        }
    }
}
