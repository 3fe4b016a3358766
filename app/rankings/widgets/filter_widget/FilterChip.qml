import QtQuick
import Tallyra

// A filter chip of the options page: a check mark and the label when selected; grey and red-labelled when
// the screen does not offer the filter.
Rectangle {
    id: chip

    property string label
    property bool selected: false
    property bool offered: true
    // Label and check mark colour when selected.
    property color selectedColor: AppTheme.accentGreen

    signal toggled()

    objectName: "chip " + label
    implicitWidth: row.implicitWidth + 24
    implicitHeight: 32
    radius: height / 2
    color: offered ? AppTheme.raisedSurface : AppTheme.mutedGrey

    readonly property color labelColor: !offered ? AppTheme.alertRed : selected ? selectedColor : AppTheme.textWhite

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6

        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: chip.selected
            name: "check"
            size: 18
            color: chip.selectedColor
        }
        AppText {
            objectName: "chipLabel"
            anchors.verticalCenter: parent.verticalCenter
            role: "bodyLarge"
            text: chip.label
            color: chip.labelColor
        }
    }

    TapHandler {
        enabled: chip.offered
        onTapped: chip.toggled()
    }
}
