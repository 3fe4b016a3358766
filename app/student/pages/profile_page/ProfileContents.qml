import QtQuick
import Tallyra
import Tallyra.Student

// The profile's body: the details on top, the statistics below them filling the rest and scrolling.
Item {
    id: contents

    required property ProfilePageState figures
    required property string avatarAddress

    ProfileDetails {
        id: details
        anchors.left: parent.left
        anchors.right: parent.right
        identity: contents.figures.identity
        avatarAddress: contents.avatarAddress
    }

    ProfileStats {
        anchors.top: details.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        figures: contents.figures
    }
}
