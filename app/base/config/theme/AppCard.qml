pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material.impl
import Tallyra

// The theme's plain card: no fill unless the screen gives one, no elevation, no margin, corner radius 30.
// Screens set what their layout says, e.g. AppCard { color: AppTheme.cardSurface; radius: 10; elevation: 10 }.
Rectangle {
    id: card

    // Shadow depth as in Material Design (0: none).
    property int elevation: 0

    color: "transparent"
    radius: AppTheme.cardRadius

    // Shader effects need a hardware scene graph; the software one draws the card without its shadow.
    layer.enabled: elevation > 0 && color.a > 0 && GraphicsInfo.api !== GraphicsInfo.Software
    layer.effect: ElevationEffect {
        elevation: card.elevation
    }
}
