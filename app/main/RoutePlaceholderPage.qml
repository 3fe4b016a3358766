import QtQuick
import QtQuick.Controls

// Stands in for a screen whose view is not built yet, so navigation to it still works.
Item {
    property string routeName

    Label {
        objectName: "routePlaceholderName"
        anchors.centerIn: parent
        text: routeName
        color: "#E9EDEF"
        font.pixelSize: 18
    }
}
