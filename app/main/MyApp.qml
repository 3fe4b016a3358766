import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Tallyra

// The application object: the dark theme and the navigation stack whose first page is the splash.
Item {
    id: app
    objectName: "myApp"

    Material.theme: Material.Dark
    Material.accent: "#23C062"
    Material.primary: "#23C062"
    Material.background: "#081118"

    Rectangle {
        anchors.fill: parent
        color: "#081118"
    }

    StackView {
        id: stack
        objectName: "navigationStack"
        anchors.fill: parent
        focus: true

        Keys.onBackPressed: Navigator.back()
    }

    Shortcut {
        sequences: [StandardKey.Back]
        onActivated: Navigator.back()
    }

    Connections {
        target: Navigator
        function onNavigationRequested(url, properties, mode) {
            if (mode === Navigator.Push)
                stack.push(url, properties)
            else if (mode === Navigator.Replace)
                stack.replace(url, properties)
            else
                stack.replace(null, url, properties)
        }
        function onPopRequested() { stack.pop() }
    }

    Component.onCompleted: Navigator.pushAndRemoveAll("SplashScreen")
}
