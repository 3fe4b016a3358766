pragma ComponentBehavior: Bound
import QtQuick
import Tallyra

// The ranking screens' tabs: a sideways-scrolling row of pill buttons, the selected one deep green with an
// accent green outline and label, the others raised with muted grey.
ListView {
    id: tabs
    objectName: "rankingTabs"

    // The labels, one per tab.
    property var labels: ["Overall", "Sem 1", "Sem 2", "Sem 3", "Sem 4", "Sem 5", "Sem 6", "Sem 7", "Sem 8"]

    // A tab was tapped.
    signal tabTapped(int index)

    width: parent ? parent.width : 360
    height: 62
    orientation: ListView.Horizontal
    spacing: 8
    leftMargin: 8
    rightMargin: 8
    boundsBehavior: Flickable.StopAtBounds
    highlightFollowsCurrentItem: false
    model: labels
    onCurrentIndexChanged: positionViewAtIndex(currentIndex, ListView.Contain)

    delegate: Rectangle {
        id: pill
        required property string modelData
        required property int index
        readonly property bool selected: ListView.isCurrentItem

        objectName: "tab " + modelData
        y: 8
        width: label.implicitWidth + 40
        height: 46
        radius: 20
        border.width: 1
        color: selected ? AppTheme.deepGreen : AppTheme.raisedSurface
        border.color: selected ? AppTheme.accentGreen : AppTheme.mutedGrey

        AppText {
            id: label
            anchors.centerIn: parent
            role: "bodyLarge"
            bold: true
            text: pill.modelData
            color: pill.selected ? AppTheme.accentGreen : AppTheme.mutedGrey
        }
        TapHandler {
            onTapped: tabs.tabTapped(pill.index)
        }
    }
}
