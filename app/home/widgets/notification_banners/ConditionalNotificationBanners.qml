import QtQuick
import Tallyra
import Tallyra.Home

// The banner strip of the hub: nothing until the banners are known and nothing when there are none;
// otherwise the carousel in a strip 0.35 times the window width high.
Item {
    id: strip
    objectName: "bannerStrip"

    ConditionalNotificationBannersState {
        id: stripState
    }

    implicitWidth: parent ? parent.width : AppTheme.windowWidth
    implicitHeight: stripState.banners.length > 0 ? 0.35 * AppTheme.windowWidth : 0
    visible: implicitHeight > 0

    Loader {
        anchors.fill: parent
        active: stripState.banners.length > 0
        // A loaded component cannot be bound to this file on Qt 6.4, so qmllint cannot see the state's id
        // from inside it: the engine can.
        sourceComponent: NotificationBanners {
            banners: stripState.banners // qmllint disable unqualified
        }
    }
}
