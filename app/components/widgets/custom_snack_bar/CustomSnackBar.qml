import QtQuick
import Tallyra

// The notice panel: a rounded panel 110 high in the panel colour with a bold title and a message of at
// most two lines, and bubbles in the bubble colour over its bottom-left corner. Shown through NoticeQueue,
// never placed on a screen directly.
Item {
    id: notice

    // The caller's current text theme (the roles: title display small, message headline small).
    property var textTheme: AppTheme.textTheme
    property color panelColor: AppTheme.noteBlue
    property color bubbleColor: AppTheme.noteNavy
    property string title
    property string message

    implicitWidth: 328
    implicitHeight: 110

    Rectangle {
        id: panel
        anchors.fill: parent
        radius: 20
        color: notice.panelColor

        Row {
            anchors.fill: parent
            anchors.margins: 16

            Item {
                width: 50
                height: 1
            }

            Item {
                width: parent.width - 50
                height: parent.height

                Text {
                    id: titleText
                    objectName: "noticeTitle"
                    width: parent.width
                    text: notice.title
                    color: AppTheme.textWhite
                    wrapMode: Text.Wrap
                    font: notice.textTheme.font("displaySmall", true)
                    lineHeightMode: Text.FixedHeight
                    lineHeight: notice.textTheme.lineHeight("displaySmall")
                }

                Text {
                    objectName: "noticeMessage"
                    anchors.bottom: parent.bottom
                    width: parent.width
                    text: notice.message
                    color: AppTheme.textWhite
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font: notice.textTheme.font("headlineSmall", true)
                    lineHeightMode: Text.FixedHeight
                    lineHeight: notice.textTheme.lineHeight("headlineSmall")
                }
            }
        }
    }

    // The bubble picture with every opaque pixel recoloured to the bubble colour.
    Canvas {
        id: bubbles
        objectName: "noticeBubbles"
        readonly property url picture: AppTheme.asset("assets/icons/RedBubbles.svg")
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        width: 50
        height: 88

        Component.onCompleted: loadImage(picture)
        onImageLoaded: requestPaint()
        Connections {
            target: notice
            function onBubbleColorChanged() { bubbles.requestPaint() }
        }

        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            if (!isImageLoaded(picture))
                return
            ctx.drawImage(picture, 0, 0, width, height)
            ctx.globalCompositeOperation = "source-in"
            ctx.fillStyle = notice.bubbleColor
            ctx.fillRect(0, 0, width, height)
        }
    }
}
