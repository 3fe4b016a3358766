import QtQuick
import Tallyra
import Tallyra.Student

// The profile tab: who the student is and how he stands.
Item {
    id: page
    objectName: "profilePage"

    required property string userId
    // The profile map the main screen derived from the record.
    required property var profile
    // The user's picture; empty for none.
    required property string avatarAddress

    ProfilePageState {
        id: pageState
        objectName: "profilePageState"
        profile: page.profile
    }

    Rectangle {
        anchors.fill: parent
        color: AppTheme.pageBackground
    }

    RootTabBar {
        id: bar
        anchors.left: parent.left
        anchors.right: parent.right
        pageTitle: "Student Profile"
    }

    ProfileContents {
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        figures: pageState
        avatarAddress: page.avatarAddress
    }
}
