import QtQuick
import Tallyra
import Tallyra.Charts

// The credits gauge of the profile: the share of credits earned fills a horseshoe over 2 s, the figure
// counting up to the earned credits in its middle, with 0 and the total at the ends. A total of 0 has no
// share: the track stays empty and both figures read 0.0.
Item {
    id: gauge

    property real earned
    property real total
    // Colour of the arc and the figure.
    property color color: AppTheme.accentGreen
    // The sweep drawn now (radians); animated towards the earned share.
    property real sweep: 0

    implicitWidth: 85
    implicitHeight: 85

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

    Column {
        anchors.centerIn: parent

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

    AppText {
        anchors.left: parent.left
        anchors.leftMargin: 10
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 15
        role: "bodyLarge"
        bold: true
        text: "0"
    }
    AppText {
        objectName: "creditsGaugeTotal"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 15
        role: "bodyLarge"
        bold: true
        text: ChartValues.creditsText(gauge.total > 0 ? gauge.total : 0)
    }
}
