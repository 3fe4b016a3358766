import QtQuick
import QtQuick.Controls
import Tallyra

// The theme's app bar: page background (secondary screens give card surface), no shadow, centred title
// in the one family at the fixed size 28. A screen may put its own item in the centre instead of a title.
ToolBar {
    id: bar

    property string title
    // Bold title (most screens' titles are bold).
    property bool titleBold: false
    property color color: AppTheme.pageBackground
    // Items at the leading edge (a back arrow, a logo) and the trailing edge (actions).
    property alias leading: leadingRow.data
    property alias actions: actionRow.data
    // Replaces the title text when set (a logo animation with a word, ...).
    property alias centerContent: centerSlot.data

    implicitHeight: 56
    leftPadding: 4
    rightPadding: 4

    background: Rectangle {
        color: bar.color
    }

    Item {
        anchors.fill: parent

        Row {
            id: leadingRow
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
        }

        Text {
            objectName: "appBarTitle"
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width - 2 * Math.max(leadingRow.width, actionRow.width) - 16)
            visible: centerSlot.children.length === 0
            text: bar.title
            color: AppTheme.textWhite
            elide: Text.ElideRight
            font.family: AppTheme.fontFamily
            font.pixelSize: AppTheme.appBarTitleSize
            font.bold: bar.titleBold
            lineHeightMode: Text.FixedHeight
            lineHeight: AppTheme.appBarTitleSize * 1.4
            verticalAlignment: Text.AlignVCenter
        }

        Item {
            id: centerSlot
            anchors.centerIn: parent
            width: childrenRect.width
            height: childrenRect.height
        }

        Row {
            id: actionRow
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
        }
    }
}
