pragma ComponentBehavior: Bound
import QtQuick
import Qt5Compat.GraphicalEffects
import QtQuick.Controls.Material.impl
import Tallyra

// The frosted card: full width with 5 of vertical margin, a rounded card (radius 20, elevation 10) in the
// card colour, content clipped to its corners, and 20 of inner padding when `padded`. Children are the
// content; give them `width: parent.width` to fill the card.
Item {
    id: card

    default property alias content: inner.data
    // Fill of the card (card surface unless the screen gives another, even a transparent one).
    property color color: AppTheme.cardSurface
    // True: 20 of space inside the card on every side.
    property bool padded: false

    readonly property real padding: padded ? 20 : 0
    // Shadow and corner clipping are shader effects: the software scene graph draws the card without them.
    readonly property bool hardwareEffects: GraphicsInfo.api !== GraphicsInfo.Software

    width: parent ? parent.width : implicitWidth
    implicitWidth: inner.childrenRect.width + 2 * padding
    implicitHeight: inner.childrenRect.height + 2 * padding + 10

    Rectangle {
        id: surface
        objectName: "cardSurface"
        anchors.fill: parent
        anchors.topMargin: 5
        anchors.bottomMargin: 5
        radius: 20
        color: card.color

        layer.enabled: card.color.a > 0 && card.hardwareEffects
        layer.effect: ElevationEffect {
            elevation: 10
        }
    }

    Item {
        id: clipArea
        anchors.fill: surface

        layer.enabled: card.hardwareEffects
        layer.effect: OpacityMask {
            maskSource: Rectangle {
                width: clipArea.width
                height: clipArea.height
                radius: 20
            }
        }

        Item {
            id: inner
            objectName: "cardContent"
            anchors.fill: parent
            anchors.margins: card.padding
        }
    }
}
