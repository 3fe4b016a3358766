import QtQuick
import QtQuick.Controls
import Tallyra

// The introduction pager of the about page: the onboarding pages under an "About" app bar, turning by
// themselves every 10 seconds while open.
Rectangle {
    id: screen
    objectName: "introToTallyra"
    color: AppTheme.pageBackground

    IntroToTallyraState {
        id: introState
        objectName: "introPagerState"
    }

    AppBar {
        id: appBar
        anchors.left: parent.left
        anchors.right: parent.right
        color: AppTheme.cardSurface

        leading: ToolButton {
            objectName: "introBackButton"
            implicitWidth: 48
            implicitHeight: 48
            onClicked: introState.close()
            contentItem: AppIcon {
                name: "chevron_left"
                size: 35
                color: AppTheme.textWhite
            }
        }

        centerContent: AppText {
            objectName: "introTitle"
            role: "displayMedium"
            bold: true
            text: "About"
        }
    }

    IntroPager {
        anchors.top: appBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        pagerState: introState
    }

    Component.onCompleted: introState.startAutoAdvance()
    // Cancelled as soon as the pager leaves, not only when it is destroyed.
    StackView.onRemoved: introState.stopAutoAdvance()
    Component.onDestruction: introState.stopAutoAdvance()
}
