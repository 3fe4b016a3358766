import QtQuick
import Tallyra

// A shimmering placeholder shape: a rounded box in the base colour with a band of the highlight colour
// sweeping across it from left to right, once every 1.5 seconds, without end.
Rectangle {
    id: shimmer

    property color baseColor: AppTheme.slate
    property color highlightColor: AppTheme.textGrey
    // Where the band's centre is, as a fraction of the width (runs from -0.5 to 1.5 each sweep; the
    // animation below sets it from its first frame).
    property real sweep

    // Half the band's width, as a fraction of the box's width.
    readonly property real _halfBand: 0.15

    // Colour at a position across the box (0: left edge, 1: right edge).
    function _colorAt(position) {
        const distance = Math.abs(position - sweep) / _halfBand
        if (distance >= 1)
            return baseColor
        return Qt.rgba(highlightColor.r + (baseColor.r - highlightColor.r) * distance,
                       highlightColor.g + (baseColor.g - highlightColor.g) * distance,
                       highlightColor.b + (baseColor.b - highlightColor.b) * distance,
                       highlightColor.a + (baseColor.a - highlightColor.a) * distance)
    }
    function _clamp(position) { return Math.max(0, Math.min(1, position)) }

    readonly property real _bandStart: _clamp(sweep - _halfBand)
    readonly property real _bandCentre: _clamp(sweep)
    readonly property real _bandEnd: _clamp(sweep + _halfBand)

    // Stops at the edges and at the band's start, centre and end (clamped to the box): the colour runs
    // linearly between them, so these five stops draw the band exactly wherever it is.
    gradient: Gradient {
        orientation: Gradient.Horizontal
        GradientStop { position: 0; color: shimmer._colorAt(0) }
        GradientStop { position: shimmer._bandStart; color: shimmer._colorAt(shimmer._bandStart) }
        GradientStop { position: shimmer._bandCentre; color: shimmer._colorAt(shimmer._bandCentre) }
        GradientStop { position: shimmer._bandEnd; color: shimmer._colorAt(shimmer._bandEnd) }
        GradientStop { position: 1; color: shimmer._colorAt(1) }
    }

    NumberAnimation on sweep {
        from: -0.5
        to: 1.5
        duration: 1500
        loops: Animation.Infinite
        running: shimmer.visible
    }
}
