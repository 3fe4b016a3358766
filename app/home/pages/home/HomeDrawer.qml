import QtQuick
import QtQuick.Controls
import Tallyra
import Tallyra.Components
import Tallyra.Home

// The hub's end drawer: the logo, the student's profile card, and the four entries.
Drawer {
    id: drawer

    // Who is signed in.
    required property HubProfile profile

    signal shareRequested()
    signal developersRequested()
    signal aboutRequested()
    signal logoutRequested()

    edge: Qt.RightEdge
    width: Math.min(304, (parent ? parent.width : 360) - 56)
    height: parent ? parent.height : 756
    padding: 0

    background: Rectangle {
        color: AppTheme.pageBackground
        radius: 16

        // The muted line along the leading edge.
        Rectangle {
            width: 1
            height: parent.height
            color: AppTheme.mutedGrey
        }
    }

    // One entry: leading icon (22), bold title, highlighted in its colour when pressed or hovered.
    component DrawerEntry: ItemDelegate {
        id: entry

        property string iconName
        property bool iconOutlined: false
        property color iconColor: AppTheme.textWhite
        property color titleColor: AppTheme.textWhite
        // Empty: the default highlight.
        property color highlight: "transparent"

        width: parent ? parent.width : 0
        leftPadding: 16
        rightPadding: 16
        implicitHeight: 56

        contentItem: Row {
            spacing: 32
            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: entry.iconName
                outlined: entry.iconOutlined
                size: 22
                color: entry.iconColor
            }
            AppText {
                anchors.verticalCenter: parent.verticalCenter
                role: "headlineSmall"
                bold: true
                color: entry.titleColor
                text: entry.text
            }
        }

        background: Rectangle {
            color: entry.highlight.a > 0 ? entry.highlight : AppTheme.textWhite
            opacity: entry.down ? (entry.highlight.a > 0 ? 1 : 0.12)
                     : entry.hovered || entry.visualFocus ? (entry.highlight.a > 0 ? 0.7 : 0.05) : 0
        }
    }

    component Divider: Rectangle {
        width: parent ? parent.width : 0
        height: 1
        color: AppTheme.mutedGrey
    }

    Flickable {
        anchors.fill: parent
        contentHeight: list.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: list
            x: 1
            width: parent.width - 1

            // The header: the logo, centred.
            Rectangle {
                width: parent.width
                height: 80
                color: AppTheme.pageBackground

                Row {
                    anchors.centerIn: parent
                    VectorAnimation {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 30
                        height: 30
                        source: AppTheme.asset("assets/animations/BoltAnimation2.json")
                    }
                    AppText {
                        anchors.verticalCenter: parent.verticalCenter
                        role: "displayLarge"
                        bold: true
                        text: "allyra"
                    }
                }
            }

            // A student's card, once his record has told who he is.
            ProfileCard {
                objectName: "profileCard"
                visible: drawer.profile.isStudent && drawer.profile.name.length > 0
                x: 8
                width: parent.width - 16
                profile: drawer.profile
            }

            Item { width: 1; height: drawer.profile.isStudent && drawer.profile.name.length > 0 ? 8 : 0 }

            DrawerEntry {
                objectName: "shareEntry"
                text: "Share with friends"
                iconName: "share"
                iconColor: AppTheme.skyBlue
                highlight: AppTheme.tealSurface
                onClicked: drawer.shareRequested()
            }
            Divider {}
            DrawerEntry {
                objectName: "developersEntry"
                text: "Who Built This?"
                iconName: "code"
                iconColor: AppTheme.textGrey
                onClicked: drawer.developersRequested()
            }
            Divider {}
            DrawerEntry {
                objectName: "aboutEntry"
                text: "About"
                iconName: "info"
                iconOutlined: true
                iconColor: AppTheme.accentGreen
                highlight: AppTheme.deepGreen
                onClicked: drawer.aboutRequested()
            }
            Divider {}
            DrawerEntry {
                objectName: "logoutEntry"
                text: "Logout"
                iconName: "logout"
                iconColor: AppTheme.alertRed
                titleColor: AppTheme.alertRed
                highlight: AppTheme.deepRed
                onClicked: drawer.logoutRequested()
            }

            Item { width: 1; height: 30 }
        }
    }
}
