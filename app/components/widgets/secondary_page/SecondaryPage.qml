import QtQuick
import QtQuick.Controls
import Tallyra

// The frame of every secondary page: an app bar on card surface with a back arrow that closes the page
// and a centred bold title, over a body that scrolls when it is taller than the window.
Rectangle {
    id: frame

    property string title
    // The title's text role (most pages: display medium).
    property string titleRole: "displayMedium"
    // Actions at the app bar's trailing edge (a filter button).
    property alias actions: appBar.actions
    // Items under the title on the app bar's surface (a tab bar).
    property alias barBottom: barBottom.data
    // The page's controller: its close() is the back arrow's action (the navigator's pop when none).
    property ScreenController controller
    // The page's content, laid out top to bottom at the page's width.
    default property alias content: body.data
    property alias spacing: body.spacing
    // The height the body has without scrolling, for content that fills the page.
    readonly property real bodyHeight: scroller.height

    color: AppTheme.pageBackground

    AppBar {
        id: appBar
        anchors.left: parent.left
        anchors.right: parent.right
        color: AppTheme.cardSurface

        leading: ToolButton {
            objectName: "backButton"
            implicitWidth: 48
            implicitHeight: 48
            onClicked: frame.controller ? frame.controller.close() : Navigator.pop()
            contentItem: AppIcon {
                name: "chevron_left"
                size: 35
                color: AppTheme.textWhite
            }
        }

        centerContent: AppText {
            objectName: "pageTitle"
            role: frame.titleRole
            bold: true
            text: frame.title
        }
    }

    Rectangle {
        anchors.fill: barBottom
        color: AppTheme.cardSurface
    }
    Column {
        id: barBottom
        anchors.top: appBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
    }

    Flickable {
        id: scroller
        anchors.top: barBottom.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentHeight: body.implicitHeight
        interactive: contentHeight > height
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollIndicator.vertical: ScrollIndicator {}

        Column {
            id: body
            width: scroller.width
        }
    }
}
