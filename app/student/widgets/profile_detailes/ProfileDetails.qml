pragma ComponentBehavior: Bound
import QtQuick
import Qt5Compat.GraphicalEffects
import Tallyra

// Who a record belongs to: the name, the year and semester, the department and batch, the verified hall
// ticket number, and the user's picture in a circle.
Rectangle {
    id: details
    objectName: "profileDetails"

    property var identity
    // The user's picture; empty for none.
    property string avatarAddress

    // The window is wider than 350: the larger picture.
    readonly property real pictureSize: (Window.width > 350 || Window.width === 0) ? 100 : 80

    component LineText: Text {
        color: AppTheme.textWhite
        font.family: AppTheme.fontFamily
        font.pixelSize: 17
        lineHeightMode: Text.FixedHeight
        lineHeight: 17 * 1.4
        verticalAlignment: Text.AlignVCenter
    }

    width: parent ? parent.width : 360
    implicitHeight: column.implicitHeight + 32
    color: AppTheme.cardSurface

    Column {
        id: column
        x: 16
        y: 16
        width: parent.width - 32

        AppText {
            objectName: "profileName"
            width: parent.width
            role: "displaySmall"
            bold: true
            wrapMode: Text.Wrap
            text: details.identity.name
            color: details.identity.nameColor
        }

        Item {
            width: parent.width
            height: Math.max(identityColumn.implicitHeight, picture.height)

            Column {
                id: identityColumn
                anchors.left: parent.left
                anchors.right: picture.left
                anchors.verticalCenter: parent.verticalCenter

                Item { width: 1; height: 20 }
                LineText {
                    objectName: "profileYearAndSemester"
                    text: details.identity.yearAndSemester
                }
                Item { width: 1; height: 20 }
                LineText {
                    objectName: "profileBatch"
                    text: details.identity.batch
                }
                Item { width: 1; height: 10 }
                Rectangle {
                    objectName: "profileVerifiedNumber"
                    width: badge.implicitWidth + 24
                    height: badge.implicitHeight + 8
                    radius: 30
                    color: AppTheme.deepGreen

                    Row {
                        id: badge
                        anchors.centerIn: parent
                        spacing: 15

                        Image {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 20
                            height: 20
                            sourceSize.width: 40
                            sourceSize.height: 40
                            source: AppTheme.asset("assets/icons/verified.svg")
                        }
                        Text {
                            objectName: "profileHallTicketNumber"
                            anchors.verticalCenter: parent.verticalCenter
                            text: details.identity.hallTicketNumber
                            color: AppTheme.accentGreen
                            font.family: AppTheme.fontFamily
                            font.pixelSize: 16
                            font.weight: Font.Bold
                            lineHeightMode: Text.FixedHeight
                            lineHeight: 16 * 1.4
                            verticalAlignment: Text.AlignVCenter
                        }
                    }
                }
            }

            Item {
                id: picture
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: details.pictureSize
                height: details.pictureSize

                Image {
                    id: image
                    objectName: "profilePicture"
                    anchors.fill: parent
                    fillMode: Image.PreserveAspectCrop
                    sourceSize.width: 2 * width
                    sourceSize.height: 2 * height
                    // No address: the "no picture" picture; an address that fails: the default profile.
                    source: details.avatarAddress.length === 0 ? AppTheme.asset("assets/icons/NoImage.png")
                            : failed ? AppTheme.asset("assets/icons/UserProfile@3.png")
                            : details.avatarAddress
                    property bool failed: false
                    onStatusChanged: if (status === Image.Error) failed = true
                    layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
                    layer.effect: OpacityMask {
                        maskSource: Rectangle {
                            width: image.width
                            height: image.height
                            radius: width / 2
                        }
                    }
                }
            }
        }
    }

    // A new address gets a fresh try.
    onAvatarAddressChanged: image.failed = false
}
