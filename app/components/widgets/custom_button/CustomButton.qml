import QtQuick
import QtQuick.Controls
import Tallyra

// The outlined action button: card-surface fill, a 2-wide outline, and a row of icon and label (icon first
// or last). `text` is the label, `icon.name` a Material icon name; pressing emits clicked().
Button {
    id: button

    // True: icon, then label; false: label, then icon.
    required property bool iconFirst
    // Colours label, icon and outline alike. Left unset, the label is text white and the rest accent green.
    property color color: "transparent"
    readonly property bool tinted: color.a > 0
    property color labelColor: tinted ? color : AppTheme.textWhite
    property color iconColor: tinted ? color : AppTheme.accentGreen
    property color borderColor: tinted ? color : AppTheme.accentGreen

    implicitHeight: 40
    leftPadding: 24
    rightPadding: 24
    topPadding: 0
    bottomPadding: 0
    leftInset: 0
    rightInset: 0
    topInset: 0
    bottomInset: 0

    // The row is reached by id (its size): built at once, not deferred like the style's own.
    contentItem: Item { // qmllint disable deferred-property-id
        implicitWidth: row.implicitWidth
        implicitHeight: row.implicitHeight

        Row {
            id: row
            objectName: "buttonRow"
            anchors.centerIn: parent
            spacing: 8
            layoutDirection: button.iconFirst ? Qt.LeftToRight : Qt.RightToLeft

            AppIcon {
                objectName: "buttonIcon"
                anchors.verticalCenter: parent.verticalCenter
                name: button.icon.name
                // Inside a button Material draws icons at 18.
                size: 18
                color: button.iconColor
            }

            AppText {
                objectName: "buttonLabel"
                anchors.verticalCenter: parent.verticalCenter
                role: "bodyLarge"
                text: button.text
                color: button.labelColor
            }
        }
    }

    background: Rectangle {
        implicitWidth: 64
        implicitHeight: 40
        radius: height / 2
        color: AppTheme.cardSurface
        border.width: 2
        border.color: button.borderColor

        // Press and hover feedback in the outline's colour, as Material's overlay does.
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: button.borderColor
            opacity: button.down ? 0.16 : button.hovered ? 0.08 : 0
        }
    }
}
