import QtQuick
import Tallyra

// A Material Design icon by its name ("navigate_next", "search", ...), drawn from the shipped icon fonts.
Text {
    // The icon's name as Material Design spells it.
    property string name
    // Width and height in logical pixels (24: the platform's default icon size).
    property real size: AppTheme.iconSize
    // True: the outlined variant ("settings" as an outlined gear).
    property bool outlined: false

    text: name
    color: AppTheme.textGrey
    font.family: outlined ? "Material Icons Outlined" : "Material Icons"
    font.pixelSize: size
    width: size
    height: size
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
}
