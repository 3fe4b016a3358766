import QtQuick
import QtQuick.Controls
import Tallyra
import Tallyra.Components
import Tallyra.Account

// The login form: its header, one card at a time (sign-in/sign-up, recovery, and the two confirmation
// cards) on a card-surface card, and under it the last handler's error or the form's success note.
// After a successful sign-in the card shrinks away and the handlers hear that the form is done.
// While a notice covers the window's bottom, the form scrolls its note up into sight above it.
Item {
    id: root

    // The screen's handlers (a LoginFormHandlers object, such as LoginScreenState).
    property QtObject handlers
    property string savedEmail
    property string savedPassword
    // Items shown above the card.
    default property alias header: headerSlot.data
    readonly property alias form: formState

    LoginFormState {
        id: formState
        objectName: "loginFormState"
        handlers: root.handlers

        onClosingChanged: if (closing) closingAnimation.start()
    }

    // Scrolls the note shown (error or success) into sight above what the notice covers.
    function revealNote() {
        // Back inside the content when the notice has gone.
        flickable.returnToBounds()
        const note = errorNote.visible ? errorNote : successNote.visible ? successNote : null
        if (!note)
            return
        const noteBottom = note.mapToItem(column, 0, note.height).y + 12
        const shownBottom = flickable.contentY + flickable.height - flickable.bottomMargin
        if (noteBottom > shownBottom)
            flickable.contentY = Math.min(flickable.contentY + noteBottom - shownBottom,
                                          flickable.contentHeight + flickable.bottomMargin - flickable.height)
    }

    // After the layout has settled (the card and the notes move as they change).
    Timer {
        id: revealLater
        interval: 0
        onTriggered: root.revealNote()
    }

    Flickable {
        id: flickable
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.height
        bottomMargin: NoticeArea.coveredHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        onBottomMarginChanged: revealLater.restart()

        Column {
            id: column
            width: flickable.width
            topPadding: 12
            bottomPadding: 24
            spacing: 20

            Column {
                id: headerSlot
                width: parent.width
                spacing: 12
            }

            Item {
                id: cardFrame
                objectName: "loginFormCard"
                anchors.horizontalCenter: parent.horizontalCenter
                width: parent.width - 40
                height: activeCardHeight + 2 * padding
                transformOrigin: Item.Center

                readonly property real padding: 20
                readonly property real activeCardHeight: {
                    switch (formState.card) {
                    case LoginFormState.Recover: return recoverCard.implicitHeight
                    case LoginFormState.ConfirmSignUp: return confirmSignupCard.implicitHeight
                    case LoginFormState.ConfirmRecover: return confirmRecoverCard.implicitHeight
                    default: return signInCard.implicitHeight
                    }
                }

                Behavior on height {
                    NumberAnimation { duration: 250; easing.type: Easing.OutCubic }
                }

                Rectangle {
                    objectName: "loginFormCardSurface"
                    anchors.fill: parent
                    radius: AppTheme.cardRadius
                    color: AppTheme.cardSurface
                }

                Item {
                    anchors.fill: parent
                    anchors.margins: cardFrame.padding
                    clip: true

                    LoginSignInCard { id: signInCard; form: formState }
                    LoginRecoverCard { id: recoverCard; form: formState }
                    LoginConfirmSignupCard { id: confirmSignupCard; form: formState }
                    LoginConfirmRecoverCard { id: confirmRecoverCard; form: formState }
                }
            }

            AppText {
                id: errorNote
                objectName: "loginFormErrorNote"
                anchors.horizontalCenter: parent.horizontalCenter
                width: parent.width - 40
                visible: formState.errorNote.length > 0
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                role: "headlineMedium"
                bold: true
                color: AppTheme.alertRed
                text: formState.errorNote
                onTextChanged: revealLater.restart()
                onYChanged: revealLater.restart()
            }

            AppText {
                id: successNote
                objectName: "loginFormSuccessNote"
                anchors.horizontalCenter: parent.horizontalCenter
                width: parent.width - 40
                visible: formState.successNote.length > 0
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                role: "headlineMedium"
                bold: true
                color: AppTheme.accentGreen
                text: formState.successNote
                onTextChanged: revealLater.restart()
                onYChanged: revealLater.restart()
            }
        }
    }

    // The card leaves after a sign-in; the handlers continue once it has gone.
    ParallelAnimation {
        id: closingAnimation
        NumberAnimation { target: cardFrame; property: "scale"; to: 0.6; duration: 350; easing.type: Easing.InBack }
        NumberAnimation { target: cardFrame; property: "opacity"; to: 0; duration: 350 }
        onFinished: formState.closingAnimationFinished()
    }

    Component.onCompleted: formState.prefill(savedEmail, savedPassword)
}
