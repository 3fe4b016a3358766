import QtQuick
import Tallyra

// A section card of the hub: full width on card surface, a bold title, then rows of tiles, each row a
// strip that scrolls sideways when it is wider than the card.
AppCard {
    id: card

    required property string title
    // Each row is a list of tiles (HomeTile) given as components' data.
    default property alias rows: rowColumn.data
    // The strips' leading inset: 25 in a window at least 400 wide.
    readonly property real stripInset: AppTheme.windowWidth >= 400 ? 25 : 0

    width: parent ? parent.width : 360
    implicitHeight: content.implicitHeight + 24
    color: AppTheme.cardSurface
    radius: 10
    elevation: 10

    Column {
        id: content
        x: 12
        y: 12
        width: card.width - 24
        spacing: 12

        AppText {
            role: "headlineMedium"
            bold: true
            text: card.title
        }

        Column {
            id: rowColumn
            width: parent.width
            spacing: 16
        }
    }
}
