import QtQuick
import Tallyra
import Tallyra.Charts

// The GPA gauge of the calculators: a horseshoe that fills from 5 (empty) to 10 (full) over 2 s, the
// figure counting up from 5.00 in its middle above the caption, 5 and 10 under the arc's ends. The arc
// fills the top 200 × 200; the scale below it makes the gauge taller (`fullHeight`, its implicit height).
Item {
    id: gauge

    // The GPA to show, 0 to 10.
    property real value
    // "SGPA" or "CGPA".
    property string caption
    // The sweep drawn now (radians); animated towards the value's.
    property real sweep: 0

    readonly property real fullHeight: scaleTop + Math.max(low.height, high.height)
    implicitWidth: 200
    implicitHeight: fullHeight

    function play() {
        sweepAnimation.stop()
        sweepAnimation.to = ChartValues.gpaGaugeSweep(value)
        sweepAnimation.start()
    }

    onValueChanged: play()
    Component.onCompleted: play()

    NumberAnimation {
        id: sweepAnimation
        objectName: "gpaGaugeAnimation"
        target: gauge
        property: "sweep"
        from: 0
        duration: 2000
        easing.type: Easing.InOutCubic
    }

    ProgressArc {
        objectName: "gpaGaugeArc"
        configuration: ProgressArc.Gpa
        sweep: gauge.sweep
        x: -overhang
        y: -overhang
    }

    // Centred on the arc's canvas, not on the gauge with its scale.
    Column {
        x: (gauge.implicitWidth - width) / 2
        y: 100 - height / 2

        AppText {
            objectName: "gpaGaugeFigure"
            anchors.horizontalCenter: parent.horizontalCenter
            text: ChartValues.gpaGaugeFigure(gauge.sweep)
            color: AppTheme.accentGreen
            font: ChartStyle.font(40, true)
            lineHeight: 40 * AppTheme.textTheme.displayLarge.height
        }
        AppText {
            objectName: "gpaGaugeCaption"
            anchors.horizontalCenter: parent.horizontalCenter
            role: "displayMedium"
            bold: true
            text: gauge.caption
            color: AppTheme.mutedGrey
        }
    }

    // The scale under the arc's two ends (at 135° and 45° on the box's radius of 100), clear of the caps.
    readonly property real endOffset: 100 * Math.SQRT1_2
    readonly property real scaleTop: 100 + endOffset + 12

    AppText {
        id: low
        objectName: "gpaGaugeLow"
        x: 100 - gauge.endOffset - width / 2
        y: gauge.scaleTop
        text: "5"
        font: ChartStyle.font(26, true)
        lineHeight: 26 * AppTheme.textTheme.displayLarge.height
    }
    AppText {
        id: high
        objectName: "gpaGaugeHigh"
        x: 100 + gauge.endOffset - width / 2
        y: gauge.scaleTop
        text: "10"
        font: ChartStyle.font(26, true)
        lineHeight: 26 * AppTheme.textTheme.displayLarge.height
    }
}
