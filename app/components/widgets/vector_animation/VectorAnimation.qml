import QtQuick
import Qt.labs.lottieqt
import Tallyra

// A JSON vector animation (Lottie) stretched to fill this item's size; the player itself only draws at
// the animation's own size. Plays from the first frame while `playing`, endlessly unless told how many
// times.
//
// The frames are clocked here and shown one by one with gotoAndStop(), never by the player's own
// timer: with its timer, Qt 6.4's player shares one "last frame drawn" between every animation on
// screen, so with several playing at once one of them can wait forever for a frame that was skipped
// and stay blank or frozen (the login screen's bolt, the semester list of the introduction).
Item {
    id: view

    // The animation file, e.g. AppTheme.asset("assets/animations/BoltAnimation2.json").
    property alias source: player.source
    // How many times it plays (Animation.Infinite: without end).
    property int loops: Animation.Infinite
    // Playing starts from the first frame; stopping keeps the frame shown.
    property bool playing: true
    // The player, for its status and own size.
    readonly property alias player: player
    // True once the file is loaded and playable.
    readonly property bool ready: player.status === LottieAnimation.Ready
    // The frame shown, and whether the clock runs.
    readonly property int frame: Math.min(Math.floor(position), player.endFrame)
    readonly property bool running: clock.running

    // Plays again from the first frame.
    function restart() {
        if (ready && playing)
            clock.restart()
    }

    property real position: 0

    implicitWidth: ready ? player.width : 0
    implicitHeight: ready ? player.height : 0

    onFrameChanged: if (ready) player.gotoAndStop(frame)
    onPlayingChanged: sync()
    onReadyChanged: sync()

    function sync() {
        if (!ready)
            return
        if (playing) {
            clock.restart()
        } else {
            clock.stop()
        }
        player.gotoAndStop(frame)
    }

    NumberAnimation {
        id: clock
        target: view
        property: "position"
        from: player.startFrame
        // Up to the end of the last frame, so that it is shown as long as the others.
        to: player.endFrame + 1
        duration: (player.endFrame + 1 - player.startFrame) * 1000 / Math.max(1, player.frameRate)
        loops: view.loops
    }

    LottieAnimation {
        id: player
        objectName: "vectorAnimationPlayer"
        autoPlay: false
        // The player sizes itself to the animation; scale that to the view.
        transform: Scale {
            xScale: player.width > 0 ? view.width / player.width : 1
            yScale: player.height > 0 ? view.height / player.height : 1
        }
    }
}
