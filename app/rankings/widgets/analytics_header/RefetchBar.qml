import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Tallyra

// A thin running bar over figures that are being fetched again: the old figures stay until the new ones
// arrive.
ProgressBar {
    objectName: "refetchBar"
    width: parent ? parent.width : 360
    height: 3
    indeterminate: true
    Material.accent: AppTheme.accentGreen
}
