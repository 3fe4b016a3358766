pragma ComponentBehavior: Bound
import QtQuick
import Tallyra
import Tallyra.Home

// The banner carousel: one banner per page, moving on every 5 seconds (from the last page straight back
// to the first), with a worm indicator over its bottom edge when there are two or more.
Item {
    id: carousel
    objectName: "notificationBanners"

    // Each banner as {imageUrl, redirectUrl}.
    required property var banners
    // The page shown, as a whole page (the pager may be between two).
    readonly property int currentPage: Math.floor(pager.pagePosition)

    implicitWidth: banners.length > 0 ? 0.9 * AppTheme.windowWidth : 0
    implicitHeight: banners.length > 0 ? 0.45 * AppTheme.windowWidth : 0

    ListView {
        id: pager
        objectName: "bannerPager"

        // The position in pages, fractional while moving. Counted from the content's origin, which moves
        // when the pages are laid out again (as when the list gets its width after its banners).
        readonly property real pagePosition: width > 0 ? (contentX - originX) / width : 0

        anchors.centerIn: parent
        width: Math.min(carousel.implicitWidth, carousel.width)
        height: Math.min(carousel.implicitHeight, carousel.height)
        visible: carousel.banners.length > 0
        orientation: ListView.Horizontal
        snapMode: ListView.SnapOneItem
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        // Every page is kept made: banners are few, and their pictures are not fetched again on each turn.
        cacheBuffer: Math.max(0, width * (carousel.banners.length - 1))
        // Pages are made once the list has its width: made narrower first, they would be laid out again
        // around the last one, which would then show first.
        model: width > 0 ? carousel.banners : []

        delegate: ImageButton {
            required property var modelData
            width: pager.width
            height: pager.height
            imageUrl: modelData.imageUrl
            redirectUrl: modelData.redirectUrl
            radius: 8
        }

        NumberAnimation {
            id: slide
            target: pager
            property: "contentX"
            duration: 500
            easing.type: Easing.InQuad
        }
    }

    Timer {
        objectName: "bannerTimer"
        interval: 5000
        repeat: true
        running: carousel.banners.length > 0
        onTriggered: {
            const page = carousel.currentPage
            slide.stop()
            if (page >= carousel.banners.length - 1) {
                pager.contentX = pager.originX
            } else {
                slide.to = pager.originX + (page + 1) * pager.width
                slide.start()
            }
        }
    }

    WormIndicator {
        objectName: "bannerIndicator"
        visible: carousel.banners.length >= 2
        anchors.horizontalCenter: pager.horizontalCenter
        anchors.bottom: pager.bottom
        anchors.bottomMargin: 3
        count: carousel.banners.length
        position: pager.pagePosition
    }
}
