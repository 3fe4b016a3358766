pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Qt5Compat.GraphicalEffects
import Tallyra
import Tallyra.Components
import Tallyra.Info

// The developers: each with a cover, a picture, a name and two profile links, fetched when the page
// opens; the bolt while it loads, the warning when there are none.
SecondaryPage {
    id: page
    objectName: "developerPage"
    title: "Developers"
    controller: pageState

    DeveloperState {
        id: pageState
    }

    readonly property real coverHeight: 250
    readonly property real profileOffset: 100

    Item {
        width: page.width
        height: Math.max(page.bodyHeight, profiles.implicitHeight)

        VectorAnimation {
            objectName: "loadingBolt"
            visible: pageState.loading
            anchors.centerIn: parent
            width: 150
            height: 150
            source: AppTheme.asset("assets/animations/BoltAnimation2.json")
        }

        VectorAnimation {
            objectName: "developersWarning"
            visible: !pageState.loading && pageState.warning
            anchors.centerIn: parent
            width: 150
            height: 150
            source: AppTheme.asset("assets/animations/WarningAnimation.json")
        }

        Column {
            id: profiles
            visible: !pageState.loading && !pageState.warning
            width: parent.width

            Repeater {
                model: pageState.profiles

                delegate: Item {
                    id: block
                    objectName: "developer " + modelData.key
                    required property var modelData

                    // The profile hangs below the cover; the block makes room for it.
                    width: profiles.width
                    height: 50 + page.coverHeight + Math.max(0, profile.height - page.profileOffset) + 20

                    CustomCard {
                        x: 20
                        y: 50 + 20
                        width: block.width - 40
                        height: page.coverHeight - 40
                        color: "transparent"

                        // The cover: a vector animation of our own where the interactive one would play.
                        VectorAnimation {
                            objectName: "developerCover"
                            source: AppTheme.asset("assets/animations/SpaceCoffee.json")
                            width: parent.width
                            height: parent.height - 10
                        }
                    }

                    Column {
                        id: profile
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: 50 + page.coverHeight - page.profileOffset
                        spacing: 6

                        Rectangle {
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: 100
                            height: 100
                            radius: 50
                            color: AppTheme.cardSurface

                            Image {
                                objectName: "developerPicture"
                                anchors.fill: parent
                                fillMode: Image.PreserveAspectCrop
                                source: block.modelData.pic
                                // Cut to the circle where shader effects are drawn.
                                layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
                                layer.effect: OpacityMask {
                                    maskSource: Rectangle {
                                        width: 100
                                        height: 100
                                        radius: 50
                                    }
                                }
                            }
                        }

                        AppText {
                            objectName: "developerName"
                            anchors.horizontalCenter: parent.horizontalCenter
                            role: "displaySmall"
                            bold: true
                            text: block.modelData.name
                        }

                        Row {
                            anchors.horizontalCenter: parent.horizontalCenter
                            spacing: 10

                            ProfileLinkButton {
                                objectName: "githubButton"
                                iconAsset: "assets/icons/git.svg"
                                iconSize: 50
                                onClicked: pageState.openLink(block.modelData.github)
                            }
                            ProfileLinkButton {
                                objectName: "linkedinButton"
                                iconAsset: "assets/icons/linkedin.svg"
                                iconSize: 40
                                onClicked: pageState.openLink(block.modelData.linkedin)
                            }
                        }
                    }
                }
            }
        }
    }
}
