pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Tallyra

// A text field with the theme's input decoration: outlined border, floating label, amber cursor,
// alert red selection, muted grey hint (placeholderText).
TextField {
    id: field

    // The label floating on the top edge of the border.
    property string label

    color: AppTheme.textWhite
    placeholderTextColor: AppTheme.mutedGrey
    selectionColor: AppTheme.alertRed
    selectedTextColor: AppTheme.textWhite
    font: AppTheme.textTheme.font("headlineMedium")
    leftPadding: 16
    rightPadding: 16
    topPadding: 14
    bottomPadding: 14

    cursorDelegate: Rectangle {
        width: 2
        color: AppTheme.amber
        visible: field.activeFocus && !field.readOnly && field.selectionStart === field.selectionEnd
    }

    background: InputDecoration {
        implicitWidth: 200
        implicitHeight: 48
        label: field.label
        focused: field.activeFocus
        enabled: field.enabled
    }
}
