import QtQuick
import QtQuick.Controls
import Tallyra
import Tallyra.Components
import Tallyra.Account

// The introduction pager of the about page: the onboarding pages under an "About" app bar, turning by
// themselves every 10 seconds while open.
SecondaryPage {
    id: screen
    objectName: "introToTallyra"
    title: "About"
    controller: pageState

    IntroToTallyraState {
        id: pageState
        objectName: "introPagerState"
    }

    IntroPager {
        width: parent.width
        height: screen.bodyHeight
        pagerState: pageState
    }

    // Cancelled as soon as the pager leaves, not only when it is destroyed.
    StackView.onRemoved: pageState.stopAutoAdvance()
    Component.onDestruction: pageState.stopAutoAdvance()
}
