import QtQuick
import Tallyra
import Tallyra.Student

// The profile's CGPA ranks in their four groups.
Item {
    id: card
    objectName: "rankingCard"

    // Four scope ranks.
    property var ranks: []

    width: parent ? parent.width : 360
    implicitHeight: visible ? surface.height + 20 : 0

    AppCard {
        id: surface
        x: 20
        y: 10
        width: parent.width - 40
        height: scopes.implicitHeight + 40
        color: AppTheme.cardSurface
        radius: 10
        elevation: 10

        RankScopes {
            id: scopes
            x: 10
            y: 20
            width: parent.width - 20
            ranks: card.ranks
        }
    }
}
