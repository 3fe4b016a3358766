import QtQuick
import Tallyra

// What every card of the login form shares: its place in the form and its way in and out (a short slide
// and fade when the form changes card).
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

    Behavior on opacity {
        NumberAnimation { duration: 250 }
    }
    Behavior on x {
        NumberAnimation { duration: 250; easing.type: Easing.OutCubic }
    }
}
