import QtQuick
import Tallyra
import Tallyra.Charts

// The credits gauge of the profile: the share of credits earned fills a horseshoe over 2 s, the figure
// counting up to the earned credits in its middle, with 0 and the total under the arc's ends. A total of
// 0 has no share: the track stays empty and both figures read 0.0. `drawnLeft`, `drawnRight` and
// `drawnBottom` say how far the arc and the scale reach, for the card around it.
Item {
    id: gauge

    property real earned
    property real total
    // Colour of the arc and the figure.
    property color color: AppTheme.accentGreen
    // The sweep drawn now (radians); animated towards the earned share.
    property real sweep: 0

    // The arc's canvas is 85 × 85; the scale below it makes the gauge taller.
    implicitWidth: 85
    implicitHeight: drawnBottom
    readonly property real drawnLeft: Math.min(-5, low.x)
    readonly property real drawnRight: Math.max(85, high.x + high.width)
    readonly property real drawnBottom: scaleTop + Math.max(low.height, high.height)

    function play() {
        sweepAnimation.stop()
        sweepAnimation.to = ChartValues.creditsGaugeSweep(earned, total)
        sweepAnimation.start()
    }

    // A new total alone keeps the arc where it is.
    onEarnedChanged: play()
    Component.onCompleted: play()

    NumberAnimation {
        id: sweepAnimation
        objectName: "creditsGaugeAnimation"
        target: gauge
        property: "sweep"
        from: 0
        duration: 2000
        easing.type: Easing.InOutCubic
    }

    ProgressArc {
        objectName: "creditsGaugeArc"
        configuration: ProgressArc.Credits
        color: gauge.color
        sweep: gauge.sweep
        x: -overhang
        y: -overhang
    }

    // Centred on the arc's canvas, not on the gauge with its scale.
    Column {
        x: (gauge.implicitWidth - width) / 2
        y: 42.5 - height / 2

        AppText {
            objectName: "creditsGaugeFigure"
            anchors.horizontalCenter: parent.horizontalCenter
            role: "headlineMedium"
            bold: true
            text: ChartValues.creditsGaugeFigure(gauge.sweep, gauge.total)
            color: gauge.color
        }
        AppText {
            anchors.horizontalCenter: parent.horizontalCenter
            role: "bodyLarge"
            bold: true
            text: ""
            color: AppTheme.mutedGrey
        }
    }

    // 0 and the total under the arc's two ends (at 135° and 45° on the box's radius of 40), clear of the
    // caps; centred there, they reach past the box's sides by half their width.
    readonly property real endOffset: 40 * Math.SQRT1_2
    readonly property real scaleTop: 40 + endOffset + 8

    AppText {
        id: low
        objectName: "creditsGaugeLow"
        x: 40 - gauge.endOffset - width / 2
        y: gauge.scaleTop
        role: "bodyLarge"
        bold: true
        text: "0"
    }
    AppText {
        id: high
        objectName: "creditsGaugeTotal"
        x: 40 + gauge.endOffset - width / 2
        y: gauge.scaleTop
        role: "bodyLarge"
        bold: true
        text: ChartValues.creditsText(gauge.total > 0 ? gauge.total : 0)
    }
}
