import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Tallyra
import Tallyra.Components

// The application object: the dark theme and the navigation stack whose first page is the splash.
Item {
    id: app
    objectName: "myApp"

    // The theme's settings as far as the controls' Material style takes them: dark, accent green as the
    // primary (accent) colour, page background behind pages, dialogs and menus (and as the default app
    // bar colour), text white for text and icons.
    Material.theme: Material.Dark
    Material.accent: AppTheme.accentGreen
    Material.primary: AppTheme.pageBackground
    Material.background: AppTheme.pageBackground
    Material.foreground: AppTheme.textWhite

    // The text theme follows the window width on every build of the root.
    Binding {
        target: AppTheme
        property: "windowWidth"
        value: app.width
        when: app.width > 0
    }

    Rectangle {
        anchors.fill: parent
        color: AppTheme.pageBackground
    }

    // Pages slide a whole width, side by side, without fading: two pages are never seen through each
    // other (as the style's half-width cross-fade shows them, leaving the splash ghosting over the first
    // page).
    component Slide: Transition {
        id: slide
        property real startX
        property real endX
        NumberAnimation { property: "x"; from: slide.startX; to: slide.endX; duration: 200; easing.type: Easing.OutCubic }
    }

    StackView {
        id: stack
        objectName: "navigationStack"
        anchors.fill: parent
        focus: true

        pushEnter: Slide { startX: stack.width; endX: 0 }
        pushExit: Slide { startX: 0; endX: -stack.width }
        replaceEnter: Slide { startX: stack.width; endX: 0 }
        replaceExit: Slide { startX: 0; endX: -stack.width }
        popEnter: Slide { startX: -stack.width; endX: 0 }
        popExit: Slide { startX: 0; endX: stack.width }

        Keys.onBackPressed: Navigator.back()
    }

    // Notices (CustomSnackBar) appear at the bottom, above every page.
    NoticeBar {
        z: 1
    }

    Shortcut {
        // Qt 6.4's qmllint cannot look up the StandardKey enumeration (exported as a value type), though
        // the engine does: a false positive on this line alone.
        sequences: [StandardKey.Back] // qmllint disable unqualified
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

    Component.onCompleted: Navigator.start()
}
