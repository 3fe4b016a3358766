#pragma once

#include <QRgb>

// The product's palette under its own names: every screen and component colours itself from these.
namespace tallyra::palette {

inline constexpr QRgb pageBackground = 0xFF081118;
inline constexpr QRgb cardSurface = 0xFF11232D;
inline constexpr QRgb raisedSurface = 0xFF1B3041;
inline constexpr QRgb raisedHighlight = 0xFF274054;
inline constexpr QRgb raisedGlow = 0xFF203546;
inline constexpr QRgb slate = 0xFF2C3E4A;
inline constexpr QRgb tealSurface = 0xFF1C3D4B;
inline constexpr QRgb accentGreen = 0xFF23C062;
inline constexpr QRgb deepGreen = 0xFF022D24;
inline constexpr QRgb placeholderGreen = 0xFF075740;
inline constexpr QRgb successGreen = 0xFF06713F;
inline constexpr QRgb alertRed = 0xFFF15C6D;
inline constexpr QRgb deepRed = 0xFF330C0B;
inline constexpr QRgb amber = 0xFFF8BD00;
inline constexpr QRgb skyBlue = 0xFF53BDEB;
inline constexpr QRgb rosePink = 0xFFE64072;
inline constexpr QRgb noteBlue = 0xFF0370DD;
inline constexpr QRgb noteNavy = 0xFF024584;
inline constexpr QRgb warningOrange = 0xFFEE8E30;
inline constexpr QRgb warningBrown = 0xFFCB5A2C;
inline constexpr QRgb errorRed = 0xFFF64A3A;
inline constexpr QRgb errorCrimson = 0xFFC51A11;
inline constexpr QRgb textWhite = 0xFFE9EDEF;
inline constexpr QRgb textGrey = 0xFFAEBAC1;
inline constexpr QRgb mutedGrey = 0xFF808080;

// The few standard Material Design swatches some screens use (the 500 shades, and grey 300).
inline constexpr QRgb materialGreen = 0xFF4CAF50;
inline constexpr QRgb materialRed = 0xFFF44336;
inline constexpr QRgb materialYellow = 0xFFFFEB3B;
inline constexpr QRgb materialBlue = 0xFF2196F3;
inline constexpr QRgb materialGrey300 = 0xFFE0E0E0;

} // namespace tallyra::palette
