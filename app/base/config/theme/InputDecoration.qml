import QtQuick
import Tallyra

// The theme's input decoration, used as a text field's background: the outlined border (radius 20,
// width 2; accent green enabled, amber focused, alert red disabled) and the label, which always floats
// on the top edge (accent green, bold).
Item {
    id: decoration

    // The floating label's text (none: no gap in the border).
    property string label
    // The label's font before floating; a floating label is drawn at 3/4 of it, as Material does.
    property font labelFont: Qt.font({ family: AppTheme.fontFamily, pixelSize: 18, weight: Font.Bold })
    property color labelColor: AppTheme.accentGreen
    property bool focused: false
    property bool enabled: true

    readonly property real labelScale: 0.75

    InputOutline {
        anchors.fill: parent
        borderColor: !decoration.enabled ? AppTheme.alertRed
                   : decoration.focused ? AppTheme.amber : AppTheme.accentGreen
        gapX: floatingLabel.x - 4
        gapWidth: decoration.label.length > 0 ? floatingLabel.width * decoration.labelScale + 8 : 0
    }

    Text {
        id: floatingLabel
        objectName: "floatingLabel"
        x: 16
        y: -height * decoration.labelScale / 2
        transformOrigin: Item.TopLeft
        scale: decoration.labelScale
        text: decoration.label
        font: decoration.labelFont
        color: decoration.labelColor
        visible: text.length > 0
    }
}
