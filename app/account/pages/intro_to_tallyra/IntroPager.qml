import QtQuick
import QtQuick.Controls
import Tallyra
import Tallyra.Account

// The eight introduction pages above the control row ("Skip"/"Back", the page indicator, "Next"/"Done").
// The pager state decides where to go; this view moves the pages and reports each page change back.
Item {
    id: pager

    // An OnBoardingScreenState or an IntroToTallyraState.
    required property IntroPagerState pagerState

    readonly property alias pageList: pages

    ListView {
        id: pages
        objectName: "introPages"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: controls.top
        orientation: ListView.Horizontal
        snapMode: ListView.SnapOneItem
        boundsBehavior: Flickable.StopAtBounds
        // Only the pages on screen exist, as in a page view: a page is created when it is shown.
        cacheBuffer: 0
        clip: true
        model: pager.pagerState.pageCount

        // Fractional page position of the viewport.
        readonly property real position: width > 0 ? (contentX - originX) / width : 0
        // The page nearest to the viewport; changes half way through a move.
        readonly property int shownPage: Math.round(position)
        onShownPageChanged: pager.pagerState.onPageChanged(shownPage)
        onMovementStarted: pageTurn.stop()

        // A page is created as soon as it touches the viewport, before it is shown: its animations wait
        // until the pager is on it.
        // The pages are loaded, so this file cannot bind its components to it (Qt 6.4 refuses to load a
        // bound component) and qmllint cannot see ids from inside the delegate: the engine can.
        // qmllint disable unqualified
        delegate: Loader {
            id: pageLoader
            required property int index
            width: pages.width
            height: pages.height
            sourceComponent: [page0, page11, page1, page2, page3, page4, page5, featuresTable][index]

            Binding {
                when: pageLoader.item !== null && "current" in pageLoader.item
                target: pageLoader.item
                property: "current"
                value: pager.pagerState.currentPage === pageLoader.index
            }
        }
        // qmllint enable unqualified
    }

    Component { id: page0; Page0 {} }
    Component { id: page11; Page11 {} }
    Component { id: page1; Page1 {} }
    Component { id: page2; Page2 {} }
    Component { id: page3; Page3 {} }
    Component { id: page4; Page4 {} }
    Component { id: page5; Page5 {} }
    Component { id: featuresTable; FeaturesTable {} }

    NumberAnimation {
        id: pageTurn
        target: pages
        property: "contentX"
        duration: pager.pagerState.pageTurnDuration
        // Ease in: cubic-bezier(0.42, 0, 1, 1).
        easing.type: Easing.BezierSpline
        easing.bezierCurve: [0.42, 0.0, 1.0, 1.0, 1.0, 1.0]
    }

    Connections {
        target: pager.pagerState
        function onJumpToPageRequested(page) {
            pageTurn.stop()
            pages.cancelFlick()
            pages.contentX = pages.originX + page * pages.width
        }
        function onAnimateToPageRequested(page) {
            pageTurn.stop()
            pages.cancelFlick()
            pageTurn.from = pages.contentX
            pageTurn.to = pages.originX + page * pages.width
            pageTurn.start()
        }
    }

    // Three items spread evenly, 20 above and below.
    Item {
        id: controls
        objectName: "pagerControls"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: Math.max(skipBack.height, nextDone.height, indicator.height) + 2 * 20

        readonly property real gap: (width - skipBack.width - indicator.width - nextDone.width) / 4

        PagerTextButton {
            id: skipBack
            objectName: "skipBackButton"
            x: controls.gap
            anchors.verticalCenter: parent.verticalCenter
            text: pager.pagerState.isLastPage ? "Back" : "Skip"
            labelColor: pager.pagerState.isLastPage ? AppTheme.alertRed : AppTheme.textWhite
            onClicked: pager.pagerState.skipOrBack()
        }

        JumpingDotIndicator {
            id: indicator
            objectName: "pageIndicator"
            x: 2 * controls.gap + skipBack.width
            width: implicitWidth
            height: implicitHeight
            anchors.verticalCenter: parent.verticalCenter
            count: pager.pagerState.pageCount
            position: pages.position
        }

        PagerTextButton {
            id: nextDone
            objectName: "nextDoneButton"
            x: 3 * controls.gap + skipBack.width + indicator.width
            anchors.verticalCenter: parent.verticalCenter
            text: pager.pagerState.isLastPage ? "Done" : "Next"
            labelColor: pager.pagerState.isLastPage ? AppTheme.accentGreen : AppTheme.textWhite
            onClicked: pager.pagerState.nextOrDone()
        }
    }
}
