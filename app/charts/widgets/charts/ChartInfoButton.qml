import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Tallyra

// The information button beside a chart: a muted grey icon that names what it explains on hover and
// opens the chart's help dialog when pressed.
AbstractButton {
    id: button

    // The dialog it opens.
    property T.Popup dialog

    implicitWidth: 48
    implicitHeight: 48
    hoverEnabled: true

    ToolTip.visible: hovered
    ToolTip.text: "Click to understand the line chart"

    contentItem: AppIcon {
        name: "info_outline"
        color: AppTheme.mutedGrey
    }

    onClicked: if (dialog) dialog.open()
}
