import QtQuick
import QtQuick.Controls
import Tallyra

// Stands in for a screen whose view is not built yet, so navigation to it still works.
Item {
    required property string routeName

    Label {
        objectName: "routePlaceholderName"
        anchors.centerIn: parent
        text: routeName
        color: AppTheme.textWhite
        font.pixelSize: 18
    }
}
