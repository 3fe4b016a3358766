pragma Singleton
import QtQuick
import Tallyra

// What the charts share in look: fonts of a fixed size in the app's family, and the tooltips' fill.
QtObject {
    // The app's family at a fixed pixel size (not scaled with the window), bold or regular.
    function font(pixelSize, bold) {
        return Qt.font({ family: AppTheme.fontFamily, pixelSize: pixelSize, weight: bold ? Font.Bold : Font.Normal })
    }

    readonly property color tooltipColor: AppTheme.raisedSurface
}
