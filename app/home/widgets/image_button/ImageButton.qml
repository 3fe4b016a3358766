import QtQuick
import QtQuick.Controls
import Qt.labs.lottieqt
import Qt5Compat.GraphicalEffects
import Tallyra
import Tallyra.Components
import Tallyra.Home

// One banner: its picture (an animation for ".json", a vector picture for ".svg", a raster picture
// otherwise, whatever the case of the ending) on a raised button; pressing follows its redirect value.
Button {
    id: button

    required property string imageUrl
    required property string redirectUrl
    property real radius: 8

    readonly property string kind: {
        const link = imageUrl.toLowerCase()
        return link.endsWith(".json") ? "animation" : link.endsWith(".svg") ? "vector" : "raster"
    }
    // True when the picture could not be loaded: the error icon shows instead. (Each picture below has
    // `failed`; the loader's item is typed as a plain object.)
    readonly property bool failed: loader.item ? loader.item.failed : false // qmllint disable type

    ImageButtonState {
        id: buttonState
        redirectUrl: button.redirectUrl
    }

    padding: 0
    topInset: 0
    bottomInset: 0
    leftInset: 0
    rightInset: 0
    onClicked: buttonState.press()

    background: AppCard {
        color: AppTheme.pageBackground
        radius: button.radius
        elevation: 10
    }

    // The loader is reached by id (the failed flag): built at once, not deferred like the style's own.
    contentItem: Item { // qmllint disable deferred-property-id
        // Full width, 16:9 of the window width high unless the pager is lower.
        implicitHeight: AppTheme.windowWidth / (16 / 9)
        clip: true
        // Cut to the button's corners where shader effects are drawn.
        layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
        layer.effect: OpacityMask {
            maskSource: Rectangle {
                width: button.availableWidth // qmllint disable unqualified
                height: button.availableHeight // qmllint disable unqualified
                radius: button.radius // qmllint disable unqualified
            }
        }

        Loader {
            id: loader
            anchors.fill: parent
            sourceComponent: button.kind === "animation" ? animationPicture
                             : button.kind === "vector" ? vectorPicture : rasterPicture
        }

        AppIcon {
            objectName: "bannerErrorIcon"
            anchors.centerIn: parent
            visible: button.failed
            name: "error"
            color: AppTheme.alertRed
        }

        Rectangle {
            anchors.fill: parent
            radius: button.radius
            color: AppTheme.textWhite
            opacity: button.down ? 0.12 : 0
        }
    }

    // The pictures are loaded, so this file cannot bind its components to it (Qt 6.4 refuses to load a
    // bound component) and qmllint cannot see the button's id from inside them: the engine can.
    // qmllint disable unqualified
    Component {
        id: animationPicture
        // Fitted like the pictures: whole, centred, at its own proportions.
        Item {
            readonly property bool failed: animation.player.status === LottieAnimation.Error
            readonly property real aspect: animation.ready ? animation.player.width / animation.player.height : 16 / 9

            VectorAnimation {
                id: animation
                objectName: "bannerAnimation"
                anchors.centerIn: parent
                width: Math.min(parent.width, parent.height * parent.aspect)
                height: width / parent.aspect
                source: button.imageUrl
            }
        }
    }

    Component {
        id: vectorPicture
        Image {
            objectName: "bannerVector"
            readonly property bool failed: status === Image.Error
            fillMode: Image.PreserveAspectFit
            sourceSize.width: width * 2
            source: button.imageUrl
        }
    }

    Component {
        id: rasterPicture
        Image {
            objectName: "bannerRaster"
            readonly property bool failed: cache.status === CachedNetworkImage.Error || status === Image.Error
            fillMode: Image.PreserveAspectFit
            source: cache.localSource

            CachedNetworkImage {
                id: cache
                source: button.imageUrl
            }
        }
    }
    // qmllint enable unqualified
}
