import QtQuick
import Tallyra

// A row of tiles in a strip that scrolls when the tiles are wider than it (sideways unless told
// otherwise), starting at the section card's inset.
Flickable {
    id: strip

    default property alias tiles: tileRow.data
    property real inset: 0
    property bool vertical: false

    width: parent ? parent.width : 0
    height: tileRow.implicitHeight
    contentWidth: tileRow.implicitWidth + inset
    contentHeight: tileRow.implicitHeight
    flickableDirection: vertical ? Flickable.VerticalFlick : Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    interactive: vertical ? contentHeight > height : contentWidth > width
    clip: true

    Row {
        id: tileRow
        x: strip.inset
        spacing: 0
    }
}
