import QtQuick
import Qt.labs.lottieqt
import Tallyra

// A JSON vector animation (Lottie) stretched to fill this item's size; the player itself only draws at
// the animation's own size. Plays from the start, endlessly unless told how many times.
Item {
    id: view

    // The animation file, e.g. AppTheme.asset("assets/animations/BoltAnimation2.json").
    property alias source: player.source
    // How many times it plays (LottieAnimation.Infinite: without end).
    property alias loops: player.loops
    property alias autoPlay: player.autoPlay
    // The player, for start/stop/gotoAndStop.
    readonly property alias player: player
    // True once the file is loaded and playable.
    readonly property bool ready: player.status === LottieAnimation.Ready

    implicitWidth: ready ? player.width : 0
    implicitHeight: ready ? player.height : 0

    LottieAnimation {
        id: player
        objectName: "vectorAnimationPlayer"
        loops: LottieAnimation.Infinite
        autoPlay: true
        // The player sizes itself to the animation; scale that to the view.
        transform: Scale {
            xScale: player.width > 0 ? view.width / player.width : 1
            yScale: player.height > 0 ? view.height / player.height : 1
        }
    }
}
