import QtQuick
import QtQuick.Controls
import Tallyra

// Stands in for a screen whose view is not built yet, so navigation to it still works.
Item {
    id: page

    required property string routeName

    Label {
        objectName: "routePlaceholderName"
        anchors.centerIn: parent
        text: page.routeName
        color: AppTheme.textWhite
        font.pixelSize: 18
    }
}
