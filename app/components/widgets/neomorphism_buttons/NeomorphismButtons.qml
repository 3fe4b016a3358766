import QtQuick
import QtQuick.Controls
import Tallyra

// The raised circular button: a raised-surface circle lit from the top left (gradient from raised
// highlight to raised surface, a raised-glow shadow up-left and a page-background shadow down-right),
// with 15 of space around its child (an icon or a small picture). Pressing emits clicked().
Button {
    id: button

    default property alias content: slot.data

    readonly property real circleSize: Math.max(slot.childrenRect.width, slot.childrenRect.height) + 30

    leftPadding: 24
    rightPadding: 24
    topPadding: 0
    bottomPadding: 0
    topInset: 0
    bottomInset: 0
    leftInset: 0
    rightInset: 0

    background: Item {
        implicitWidth: button.circleSize + 48
        implicitHeight: button.circleSize
    }

    // The slot is reached by id (the content alias): built at once, not deferred like the style's own.
    contentItem: Item { // qmllint disable deferred-property-id
        implicitWidth: button.circleSize
        implicitHeight: button.circleSize

        // The circle with its two shadows, drawn with room around it for the shadows' blur.
        Canvas {
            id: circle
            objectName: "raisedCircle"
            readonly property real margin: 24
            x: -margin
            y: -margin
            width: button.circleSize + 2 * margin
            height: button.circleSize + 2 * margin
            onWidthChanged: requestPaint()

            onPaint: {
                const ctx = getContext("2d")
                ctx.reset()
                const r = button.circleSize / 2 + 1 // the shadows' spread of 1
                const cx = width / 2, cy = height / 2
                const shadow = function(color, dx, dy) {
                    ctx.save()
                    ctx.shadowColor = color
                    ctx.shadowBlur = 15
                    ctx.shadowOffsetX = dx
                    ctx.shadowOffsetY = dy
                    ctx.fillStyle = color
                    ctx.beginPath()
                    ctx.arc(cx, cy, r, 0, 2 * Math.PI)
                    ctx.fill()
                    ctx.restore()
                }
                shadow(AppTheme.pageBackground, 4, 4)
                shadow(AppTheme.raisedGlow, -4, -4)
                const half = button.circleSize / 2
                const gradient = ctx.createLinearGradient(cx - half, cy - half, cx + half, cy + half)
                gradient.addColorStop(0.0, AppTheme.raisedHighlight)
                gradient.addColorStop(0.1, AppTheme.raisedHighlight)
                gradient.addColorStop(1.0, AppTheme.raisedSurface)
                ctx.fillStyle = gradient
                ctx.beginPath()
                ctx.arc(cx, cy, half, 0, 2 * Math.PI)
                ctx.fill()
            }
        }

        // Press and hover feedback over the circle.
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: AppTheme.textWhite
            opacity: button.down ? 0.12 : button.hovered ? 0.05 : 0
        }

        Item {
            id: slot
            objectName: "raisedContent"
            x: 15
            y: 15
            width: button.circleSize - 30
            height: button.circleSize - 30
        }
    }
}
