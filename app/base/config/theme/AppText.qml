import QtQuick
import Tallyra

// Text in one of the ten roles of the text theme, regular or bold, text white unless told otherwise.
Text {
    // One of: displayLarge, displayMedium, displaySmall, headlineMedium, headlineSmall, bodyLarge,
    // bodyMedium, bodySmall, labelLarge, labelSmall.
    property string role: "bodyMedium"
    // True: the Bold face (weight 700), the only other weight the app uses.
    property bool bold: false

    color: AppTheme.textWhite
    font: AppTheme.textTheme.font(role, bold)
    lineHeightMode: Text.FixedHeight
    lineHeight: AppTheme.textTheme.lineHeight(role)
    verticalAlignment: Text.AlignVCenter
}
