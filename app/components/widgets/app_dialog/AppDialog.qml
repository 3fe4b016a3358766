import QtQuick
import QtQuick.Controls
import Tallyra

// The one dialog look: page background, a thin white outline (0.5), corner radius 16, a bold centred
// title and a row of text-button actions (DialogAction). The content is the dialog's children.
// The title takes simple markup for two-coloured titles: "Are You Sure <font color='#F15C6D'>?</font>".
Dialog {
    id: dialog

    property color titleColor: AppTheme.textWhite
    // The title's text role (bold).
    property string titleRole: "displaySmall"
    // The content: the dialog's children (give them width: parent.width).
    default property alias content: body.data
    // The actions, each a DialogAction.
    property alias actions: actionRow.data
    // How the actions share the row: Qt.AlignRight (at the end), Qt.AlignJustify (spread apart, one at
    // each end) or Qt.AlignHCenter (spaced evenly).
    property int actionsAlignment: Qt.AlignRight

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 80 : 280, 560)
    modal: true
    dim: true
    padding: 24
    topPadding: 16
    bottomPadding: 8

    background: Rectangle {
        color: AppTheme.pageBackground
        radius: 16
        border.width: 0.5
        border.color: "white"
    }

    header: Text {
        objectName: "dialogTitle"
        visible: text.length > 0
        text: dialog.title
        textFormat: Text.StyledText
        color: dialog.titleColor
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        topPadding: 24
        leftPadding: 24
        rightPadding: 24
        font: AppTheme.textTheme.font(dialog.titleRole, true)
        lineHeightMode: Text.FixedHeight
        lineHeight: AppTheme.textTheme.lineHeight(dialog.titleRole)
    }

    // The body is reached by id (the content alias): built at once, not deferred like the style's own.
    contentItem: Item { // qmllint disable deferred-property-id
        implicitWidth: body.childrenRect.width
        implicitHeight: body.childrenRect.height

        Item {
            id: body
            objectName: "dialogBody"
            anchors.fill: parent
        }
    }

    footer: Item {
        implicitHeight: actionRow.children.length > 0 ? actionRow.implicitHeight + 16 : 0

        Row {
            id: actionRow
            objectName: "dialogActions"
            readonly property real freeSpace: parent.width - 32 - implicitContentWidth
            readonly property real implicitContentWidth: {
                let total = 0
                for (let i = 0; i < children.length; ++i)
                    total += children[i].implicitWidth
                return total
            }
            x: dialog.actionsAlignment === Qt.AlignRight ? parent.width - 16 - width
               : dialog.actionsAlignment === Qt.AlignHCenter ? 16 + spacing : 16
            width: implicitContentWidth + spacing * Math.max(0, children.length - 1)
            spacing: dialog.actionsAlignment === Qt.AlignJustify && children.length > 1
                     ? freeSpace / (children.length - 1)
                     : dialog.actionsAlignment === Qt.AlignHCenter ? freeSpace / (children.length + 1) : 8
        }
    }
}
