pragma ComponentBehavior: Bound
import QtQuick
import Tallyra
import Tallyra.Components

// One card of the comparison: a heading, then a row per compared figure with its label and the two
// students' values. The better value of a row is bold, in its student's colour, with an arrow.
AppCard {
    id: card

    property string title
    // Each row a map: label, first, second, better (0 neither, 1 first, 2 second).
    property var rows: []
    property color firstColor: AppTheme.accentGreen
    property color secondColor: AppTheme.skyBlue
    // Said in the card when it has no row.
    property string emptyText

    width: parent ? parent.width : 340
    height: content.implicitHeight + 30
    color: AppTheme.cardSurface
    radius: 10
    elevation: 10

    Column {
        id: content
        x: 15
        y: 15
        width: parent.width - 30
        spacing: 10

        Row {
            id: heading
            width: content.width
            spacing: 6
            readonly property real valueWidth: (width - spacing * 2) * 0.28

            AppText {
                width: heading.width - heading.valueWidth * 2 - heading.spacing * 2
                role: "headlineMedium"
                bold: true
                color: AppTheme.textWhite
                text: card.title
            }
            // Which column is whose: the colours of the students' heads.
            Repeater {
                model: [card.firstColor, card.secondColor]

                Item {
                    id: marker
                    required property color modelData
                    width: heading.valueWidth
                    height: heading.height

                    Rectangle {
                        anchors.centerIn: parent
                        width: 24
                        height: 4
                        radius: 2
                        color: marker.modelData
                    }
                }
            }
        }

        AppText {
            objectName: "emptyRows"
            width: parent.width
            visible: card.rows.length === 0 && card.emptyText.length > 0
            role: "bodyMedium"
            color: AppTheme.mutedGrey
            wrapMode: Text.Wrap
            text: card.emptyText
        }

        Repeater {
            model: card.rows

            Row {
                id: line
                required property var modelData
                required property int index
                objectName: "comparisonRow" + index
                width: content.width
                spacing: 6
                readonly property real valueWidth: (width - spacing * 2) * 0.28

                AppText {
                    objectName: "rowLabel"
                    width: line.width - line.valueWidth * 2 - line.spacing * 2
                    anchors.verticalCenter: parent.verticalCenter
                    role: "bodyMedium"
                    color: AppTheme.textGrey
                    wrapMode: Text.Wrap
                    text: line.modelData.label
                }
                ComparedValue {
                    objectName: "firstValue"
                    width: line.valueWidth
                    anchors.verticalCenter: parent.verticalCenter
                    text: line.modelData.first
                    better: line.modelData.better === 1
                    betterColor: card.firstColor
                }
                ComparedValue {
                    objectName: "secondValue"
                    width: line.valueWidth
                    anchors.verticalCenter: parent.verticalCenter
                    text: line.modelData.second
                    better: line.modelData.better === 2
                    betterColor: card.secondColor
                }
            }
        }
    }
}
