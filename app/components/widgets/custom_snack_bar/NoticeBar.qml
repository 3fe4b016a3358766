import QtQuick
import Tallyra

// The window's bottom notice area: shows NoticeQueue's current notice (a CustomSnackBar panel on a
// transparent bar, or a plain coloured bar), sliding it in from the bottom edge, where it rests, and out
// again. The application root holds one, above its pages; NoticeArea tells the pages what it covers.
Item {
    id: bar

    readonly property var notice: NoticeQueue.current
    readonly property bool plain: notice.plain === true

    anchors.left: parent ? parent.left : undefined
    anchors.right: parent ? parent.right : undefined
    anchors.bottom: parent ? parent.bottom : undefined
    height: content.height
    clip: true

    Binding {
        target: NoticeArea
        property: "coveredHeight"
        value: NoticeQueue.showing ? bar.height : 0
    }

    Item {
        id: content
        x: bar.plain ? 0 : 16
        width: bar.width - 2 * x
        height: bar.plain ? plainBar.height : panel.height
        y: NoticeQueue.showing ? 0 : bar.height
        opacity: NoticeQueue.showing ? 1 : 0
        visible: opacity > 0

        Behavior on y {
            NumberAnimation { duration: NoticeQueue.transitionMs; easing.type: Easing.OutCubic }
        }
        Behavior on opacity {
            NumberAnimation { duration: NoticeQueue.transitionMs }
        }

        CustomSnackBar {
            id: panel
            objectName: "noticePanel"
            width: parent.width
            visible: !bar.plain
            title: bar.notice.title ?? ""
            message: bar.notice.message ?? ""
            panelColor: bar.notice.panelColor ?? AppTheme.noteBlue
            bubbleColor: bar.notice.bubbleColor ?? AppTheme.noteNavy
        }

        Rectangle {
            id: plainBar
            objectName: "noticePlainBar"
            width: parent.width
            height: plainText.implicitHeight + 28
            visible: bar.plain
            color: bar.notice.color ?? AppTheme.accentGreen

            Text {
                id: plainText
                objectName: "noticePlainText"
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                verticalAlignment: Text.AlignVCenter
                text: bar.notice.text ?? ""
                color: bar.notice.textColor ?? "white"
                wrapMode: Text.Wrap
                font: AppTheme.textTheme.font("headlineSmall", bar.notice.bold === true)
            }
        }
    }

    // A tap on the notice lets it go (as swiping a snack bar away does).
    MouseArea {
        anchors.fill: content
        enabled: NoticeQueue.showing
        onClicked: NoticeQueue.dismiss()
    }
}
