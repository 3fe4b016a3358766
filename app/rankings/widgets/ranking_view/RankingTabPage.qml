import QtQuick
import Tallyra.Rankings

// One tab's page of a ranking screen, built only while `active` (the page shown and its neighbours).
Loader {
    id: tabPage

    required property UnitRankingState rankingState
    property bool isCollege: true
    property real labelRoom: 60

    source: "RankingTabContent.qml"

    Binding {
        target: tabPage.item
        property: "rankingState"
        value: tabPage.rankingState
    }
    Binding {
        target: tabPage.item
        property: "isCollege"
        value: tabPage.isCollege
    }
    Binding {
        target: tabPage.item
        property: "labelRoom"
        value: tabPage.labelRoom
    }
}
