import QtQuick
import QtQuick.Controls
import Tallyra

// One rank: the group's title, the rank, and "Out of" the group's size, in the group's colour on a
// raised card 120 wide and 100 high. A title too long for the card is cut; pointing at the card or
// pressing it shows the whole title.
AppCard {
    id: box

    property var rank

    width: 120
    height: 100
    color: AppTheme.raisedSurface
    radius: 10
    elevation: 10

    Column {
        anchors.fill: parent
        anchors.margins: 10

        AppText {
            id: title
            objectName: "rankBoxTitle"
            width: parent.width
            role: "headlineSmall"
            bold: true
            elide: Text.ElideRight
            text: box.rank.title
            color: box.rank.color
        }
        AppText {
            objectName: "rankBoxRank"
            width: parent.width
            role: "displayLarge"
            bold: true
            elide: Text.ElideRight
            text: box.rank.rank
            color: box.rank.color
        }
        Row {
            AppText {
                role: "bodyMedium"
                bold: true
                text: "Out of "
            }
            AppText {
                objectName: "rankBoxTotal"
                role: "bodyMedium"
                bold: true
                text: box.rank.total
                color: box.rank.color
            }
        }
    }

    HoverHandler {
        id: hover
    }
    TapHandler {
        id: press
    }
    ToolTip {
        objectName: "rankBoxFullTitle"
        visible: title.truncated && (hover.hovered || press.pressed)
        delay: hover.hovered ? 300 : 0
        text: box.rank.title
    }
}
