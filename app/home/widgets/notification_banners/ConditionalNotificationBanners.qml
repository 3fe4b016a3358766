import QtQuick
import Tallyra
import Tallyra.Home

// The banner strip of the hub: a strip 0.35 times the window width high holding the carousel, nothing
// when there are no banners. Until the banners are known the strip keeps its band, so that the tiles
// below do not move when they come; the carousel fades in over it.
Item {
    id: strip
    objectName: "bannerStrip"

    ConditionalNotificationBannersState {
        id: stripState
    }

    readonly property bool hasBanners: stripState.banners.length > 0

    implicitWidth: parent ? parent.width : AppTheme.windowWidth
    implicitHeight: stripState.loading || hasBanners ? 0.35 * AppTheme.windowWidth : 0
    visible: implicitHeight > 0

    Loader {
        objectName: "bannerCarouselLoader"
        anchors.fill: parent
        active: strip.hasBanners
        opacity: status === Loader.Ready ? 1 : 0
        Behavior on opacity {
            NumberAnimation { duration: 250 }
        }
        // A loaded component cannot be bound to this file on Qt 6.4, so qmllint cannot see the state's id
        // from inside it: the engine can.
        sourceComponent: NotificationBanners {
            banners: stripState.banners // qmllint disable unqualified
        }
    }
}
