import QtQuick
import Tallyra

// What every card of the login form shares: its place in the form and its way in and out (a short slide
// and fade when the form changes card). The card going out has faded away before the next one comes
// in, so that two cards' texts are never seen over each other.
Column {
    id: card

    // The form's state (LoginFormState).
    property var form
    property bool active: false

    width: parent ? parent.width : 280
    // Room for the first field's floating label inside the card's clipped area.
    topPadding: 10
    spacing: 16
    opacity: active ? 1 : 0
    x: active ? 0 : 40
    visible: opacity > 0
    enabled: active

    readonly property int fadeDuration: 150

    Behavior on opacity {
        id: fade
        SequentialAnimation {
            PauseAnimation { duration: fade.targetValue > 0 ? card.fadeDuration : 0 }
            NumberAnimation { duration: card.fadeDuration }
        }
    }
    Behavior on x {
        id: slide
        SequentialAnimation {
            PauseAnimation { duration: slide.targetValue === 0 ? card.fadeDuration : 0 }
            NumberAnimation { duration: card.fadeDuration; easing.type: Easing.OutCubic }
        }
    }
}
