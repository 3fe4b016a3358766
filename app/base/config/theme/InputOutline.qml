import QtQuick
import Tallyra

// The theme's outlined text-field border: a rounded outline of width 2 with a gap in its top edge where
// the floating label sits. Drawn by the fields (AppTextField, CustomDropdownButton) behind their text.
Canvas {
    id: outline

    // Outline colour: accent green when enabled, amber when focused, alert red when disabled.
    property color borderColor: AppTheme.accentGreen
    property real borderWidth: 2
    property real radius: 20
    // Where the top edge leaves room for the label (x from the left edge, and width); width 0: no gap.
    property real gapX: 12
    property real gapWidth: 0

    onBorderColorChanged: requestPaint()
    onGapWidthChanged: requestPaint()
    onGapXChanged: requestPaint()
    onWidthChanged: requestPaint()
    onHeightChanged: requestPaint()

    onPaint: {
        const ctx = getContext("2d")
        ctx.reset()
        const inset = borderWidth / 2
        const left = inset, top = inset, right = width - inset, bottom = height - inset
        const r = Math.min(radius, (bottom - top) / 2)
        ctx.lineWidth = borderWidth
        ctx.strokeStyle = borderColor
        ctx.beginPath()
        // Start at the right end of the gap and go round clockwise to its left end.
        const gapEnd = gapWidth > 0 ? Math.max(left + r, gapX + gapWidth) : left + r
        ctx.moveTo(gapEnd, top)
        ctx.lineTo(right - r, top)
        ctx.arcTo(right, top, right, top + r, r)
        ctx.lineTo(right, bottom - r)
        ctx.arcTo(right, bottom, right - r, bottom, r)
        ctx.lineTo(left + r, bottom)
        ctx.arcTo(left, bottom, left, bottom - r, r)
        ctx.lineTo(left, top + r)
        ctx.arcTo(left, top, left + r, top, r)
        if (gapWidth > 0)
            ctx.lineTo(Math.max(left + r, gapX), top)
        else
            ctx.closePath()
        ctx.stroke()
    }
}
