import QtQuick
import Tallyra

// The verified pill: deep green, the verified mark (20), 15 of space, then what it vouches for.
Rectangle {
    id: badge

    default property alias content: slot.data

    // From what the content asks for, not from where it lies (childrenRect would feed back into itself
    // through the row centred in the badge).
    implicitHeight: Math.max(20, slot.contentHeight) + 16
    radius: 30
    color: AppTheme.deepGreen

    Row {
        anchors.verticalCenter: parent.verticalCenter
        x: 12
        spacing: 15

        Image {
            anchors.verticalCenter: parent.verticalCenter
            width: 20
            height: 20
            sourceSize.width: 40
            sourceSize.height: 40
            source: AppTheme.asset("assets/icons/verified.svg")
        }
        Item {
            id: slot
            readonly property real contentHeight: {
                let tallest = 0
                for (let i = 0; i < children.length; ++i)
                    tallest = Math.max(tallest, children[i].implicitHeight)
                return tallest
            }
            width: badge.width - 12 - 20 - 15 - 12
            height: contentHeight
        }
    }
}
