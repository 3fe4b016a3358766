pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Tallyra

// One field of the login form: raised-surface fill, an outline of width 2 (accent green; amber while
// focused; deep green when disabled), its label always floating on the outline (accent green, bold, 18
// before floating), and the field's error under it in alert red.
Column {
    id: field

    property string label
    property string text
    // The rule's error for this field; empty when it passes or was not checked yet.
    property string error
    property bool password: false
    property bool email: false
    // A Material icon name shown at the start of the field.
    property string iconName
    property alias input: input

    // The user changed the text (not emitted for changes that come from `text`).
    signal edited(string text)
    signal accepted()

    spacing: 4
    width: parent ? parent.width : 280

    Item {
        width: parent.width
        height: 52

        readonly property real labelScale: 0.75

        Rectangle {
            objectName: field.objectName + "Fill"
            anchors.fill: parent
            radius: 20
            color: AppTheme.raisedSurface
        }

        InputOutline {
            objectName: field.objectName + "Outline"
            anchors.fill: parent
            borderColor: !input.enabled ? AppTheme.deepGreen
                       : input.activeFocus ? AppTheme.amber : AppTheme.accentGreen
            gapX: floatingLabel.x - 4
            gapWidth: field.label.length > 0 ? floatingLabel.width * parent.labelScale + 8 : 0
        }

        Text {
            id: floatingLabel
            objectName: field.objectName + "Label"
            x: 20
            y: -height * parent.labelScale / 2
            transformOrigin: Item.TopLeft
            scale: parent.labelScale
            text: field.label
            color: AppTheme.accentGreen
            font.family: AppTheme.fontFamily
            font.pixelSize: 18
            font.bold: true
        }

        AppIcon {
            id: leadingIcon
            anchors.left: parent.left
            anchors.leftMargin: 14
            anchors.verticalCenter: parent.verticalCenter
            visible: field.iconName.length > 0
            name: field.iconName
            size: 20
            color: AppTheme.textGrey
        }

        TextField {
            id: input
            objectName: field.objectName + "Input"
            anchors.left: leadingIcon.visible ? leadingIcon.right : parent.left
            anchors.right: visibilityToggle.visible ? visibilityToggle.left : parent.right
            anchors.verticalCenter: parent.verticalCenter
            leftPadding: leadingIcon.visible ? 10 : 20
            rightPadding: 12
            topPadding: 8
            bottomPadding: 8
            text: field.text
            echoMode: field.password && !visibilityToggle.shown ? TextInput.Password : TextInput.Normal
            inputMethodHints: field.email ? Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
                            : field.password ? Qt.ImhSensitiveData | Qt.ImhNoPredictiveText : Qt.ImhNone
            color: AppTheme.textWhite
            selectionColor: AppTheme.alertRed
            selectedTextColor: AppTheme.textWhite
            font: AppTheme.textTheme.font("headlineMedium")
            background: Item {}
            cursorDelegate: Rectangle {
                width: 2
                color: AppTheme.amber
                visible: input.activeFocus && input.selectionStart === input.selectionEnd
            }
            onTextEdited: field.edited(text)
            onAccepted: field.accepted()
        }

        AppIcon {
            id: visibilityToggle
            objectName: field.objectName + "VisibilityToggle"
            property bool shown: false
            anchors.right: parent.right
            anchors.rightMargin: 14
            anchors.verticalCenter: parent.verticalCenter
            visible: field.password
            name: shown ? "visibility_off" : "visibility"
            size: 20
            color: AppTheme.textGrey

            TapHandler {
                onTapped: visibilityToggle.shown = !visibilityToggle.shown
            }
        }
    }

    AppText {
        objectName: field.objectName + "Error"
        width: parent.width
        leftPadding: 20
        visible: field.error.length > 0
        role: "headlineSmall"
        text: field.error
        color: AppTheme.alertRed
        wrapMode: Text.Wrap
    }
}
