import QtQuick
import QtQuick.Controls
import Tallyra
import Tallyra.Components
import Tallyra.Home

// The hub from which every feature is reached: banners, the feature tiles and the end drawer. It is a
// tab of the student main screen and the whole of the other users' main screen; each gives it the values
// below.
Item {
    id: hub
    objectName: "home"

    required property string uid
    required property string hallTicketNumber
    required property string name
    required property string activeYear
    required property string activeSemester
    required property string department
    required property string email
    required property string gender
    required property bool isStudent

    // The profile card's lines.
    readonly property string yearLine: pageState.yearLine
    readonly property string batchLine: pageState.batchLine

    HomeState {
        id: pageState
        uid: hub.uid
        hallTicketNumber: hub.hallTicketNumber
        activeYear: hub.activeYear
        activeSemester: hub.activeSemester
        department: hub.department
        isStudent: hub.isStudent
    }

    Rectangle {
        anchors.fill: parent
        color: AppTheme.pageBackground
    }

    AppBar {
        id: appBar
        anchors.left: parent.left
        anchors.right: parent.right

        centerContent: Row {
            objectName: "homeLogo"
            Item { width: 35; height: 30 }
            VectorAnimation {
                anchors.verticalCenter: parent.verticalCenter
                width: 30
                height: 30
                source: AppTheme.asset("assets/animations/BoltAnimation2.json")
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "allyra"
                color: AppTheme.textWhite
                font.family: AppTheme.fontFamily
                font.pixelSize: AppTheme.appBarTitleSize
                font.bold: true
            }
        }

        actions: ToolButton {
            objectName: "settingsButton"
            implicitWidth: 48
            implicitHeight: 48
            onClicked: drawer.open()
            contentItem: AppIcon {
                name: "settings"
                outlined: true
                size: 28
                color: AppTheme.textGrey
            }
        }
    }

    Flickable {
        id: scroller
        objectName: "homeScroller"
        anchors.top: appBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentHeight: body.implicitHeight + 20
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollIndicator.vertical: ScrollIndicator {}

        Column {
            id: body
            x: 10
            width: scroller.width - 20
            spacing: 10

            ConditionalNotificationBanners {
                width: parent.width
            }

            AppText {
                role: "displayMedium"
                bold: true
                text: "Features"
            }

            HomeSectionCard {
                id: quickAccessCard
                objectName: "quickAccessCard"
                title: "Quick Access"

                TileStrip {
                    inset: quickAccessCard.stripInset
                    vertical: !hub.isStudent

                    HomeTile {
                        visible: hub.isStudent
                        label: "SGPA Calculator"
                        iconAsset: "assets/icons/SgpaCalculator.svg"
                        onPressed: pageState.openTile(label)
                    }
                    HomeTile {
                        visible: hub.isStudent
                        label: "CGPA Calculator"
                        iconAsset: "assets/icons/CgpaCalculator.svg"
                        onPressed: pageState.openTile(label)
                    }
                    HomeTile {
                        label: "Search Results"
                        iconName: "search"
                        onPressed: pageState.openTile(label)
                    }
                }
            }

            AppText {
                role: "displayMedium"
                bold: true
                text: "Advance Analytics"
            }

            HomeSectionCard {
                id: rankingsCard
                objectName: "rankingsCard"
                title: "Rankings"

                TileStrip {
                    inset: rankingsCard.stripInset

                    HomeTile {
                        label: "Colleges"
                        iconAsset: "assets/icons/University.svg"
                        onPressed: pageState.openTile(label)
                    }
                    HomeTile {
                        label: "Departments"
                        iconAsset: "assets/icons/LeaderBoard2.svg"
                        onPressed: pageState.openTile(label)
                    }
                    HomeTile {
                        label: "Students"
                        iconAsset: "assets/icons/Medals.svg"
                        onPressed: pageState.openTile(label)
                    }
                }
                TileStrip {
                    inset: rankingsCard.stripInset

                    HomeTile {
                        label: "Semesters"
                        iconAsset: "assets/icons/NewResults.svg"
                        onPressed: pageState.openTile(label)
                    }
                    HomeTile {
                        label: "Subjects"
                        iconAsset: "assets/icons/Books.svg"
                        iconSize: 32
                        gap: 8
                        onPressed: pageState.openTile(label)
                    }
                }
            }

            HomeSectionCard {
                id: demographicsCard
                objectName: "demographicsCard"
                title: "Demographics"

                TileStrip {
                    inset: demographicsCard.stripInset

                    HomeTile {
                        label: "Gender Ratio"
                        iconAsset: "assets/icons/Gender.svg"
                        onPressed: pageState.openTile(label)
                    }
                }
            }
        }
    }

    HubProfile {
        id: profile
        name: hub.name
        hallTicketNumber: hub.hallTicketNumber
        email: hub.email
        gender: hub.gender
        isStudent: hub.isStudent
        yearLine: hub.yearLine
        batchLine: hub.batchLine
    }

    HomeDrawer {
        id: drawer
        objectName: "homeDrawer"
        profile: profile
        // A hub kept behind another tab must not open from the window's edge.
        interactive: hub.visible
        onShareRequested: pageState.shareWithFriends()
        // A page opened from the drawer covers the hub, so the drawer goes first.
        onDevelopersRequested: {
            drawer.close()
            pageState.openDevelopers()
        }
        onAboutRequested: {
            drawer.close()
            pageState.openAbout()
        }
        onLogoutRequested: {
            pageState.logoutPressed()
            signOutDialog.open()
        }
    }

    SignOutDialog {
        id: signOutDialog
        objectName: "signOutDialog"
        profile: profile
        onProceed: pageState.logout()
    }
}
