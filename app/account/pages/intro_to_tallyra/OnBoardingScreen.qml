import QtQuick
import Tallyra
import Tallyra.Account

// The onboarding pager a first-time user starts on; "Done" goes on to role selection.
Rectangle {
    id: screen
    objectName: "onBoardingScreen"
    color: AppTheme.pageBackground

    OnBoardingScreenState {
        id: pageState
        objectName: "introPagerState"
    }

    IntroPager {
        anchors.fill: parent
        pagerState: pageState
    }
}
