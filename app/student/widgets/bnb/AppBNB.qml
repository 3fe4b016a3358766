pragma ComponentBehavior: Bound
import QtQuick
import Tallyra

// The student main screen's bottom bar: three pictures (profile, results, home) on a raised-surface bar,
// 70 high, 20 in from each side, with rounded corners; the accent-green indicator glides to the chosen
// item. Choosing an item hands its index to `selected`.
Item {
    id: bar

    // Items for a student (the only user who has the bar).
    property bool isStudent: true
    property int currentIndex: 0

    signal selected(int index)

    readonly property var items: [
        { selected: "assets/icons/UserIdSelected.svg", plain: "assets/icons/UserId.svg", name: "profileTabButton" },
        { selected: "assets/icons/ResultSelected.svg", plain: "assets/icons/Result.svg", name: "resultsTabButton" },
        { selected: "assets/icons/HomeSelected.svg", plain: "assets/icons/Home.svg", name: "homeTabButton" }
    ]
    readonly property real itemWidth: surface.width / items.length

    implicitHeight: 70
    width: parent ? parent.width : 360

    Rectangle {
        id: surface
        objectName: "bottomBarSurface"
        anchors.fill: parent
        anchors.leftMargin: 20
        anchors.rightMargin: 20
        radius: 20
        color: AppTheme.raisedSurface

        Rectangle {
            id: indicator
            objectName: "bottomBarIndicator"
            width: 64
            height: 48
            radius: 30
            y: (parent.height - height) / 2
            x: bar.currentIndex * bar.itemWidth + (bar.itemWidth - width) / 2
            visible: bar.currentIndex >= 0 && bar.currentIndex < bar.items.length
            color: AppTheme.accentGreen

            Behavior on x {
                NumberAnimation {
                    duration: 400
                    // Fast out, slow in: quick to leave, gentle to arrive.
                    easing.type: Easing.BezierSpline
                    easing.bezierCurve: [0.4, 0.0, 0.2, 1.0, 1.0, 1.0]
                }
            }
        }

        Row {
            anchors.fill: parent

            Repeater {
                model: bar.items

                Item {
                    id: entry
                    required property var modelData
                    required property int index
                    readonly property bool current: bar.currentIndex === index

                    objectName: modelData.name
                    width: bar.itemWidth
                    height: surface.height

                    Image {
                        objectName: "bottomBarPicture"
                        anchors.centerIn: parent
                        width: 40
                        height: 40
                        sourceSize.width: 80
                        sourceSize.height: 80
                        source: AppTheme.asset(entry.current ? entry.modelData.selected : entry.modelData.plain)
                    }
                    TapHandler {
                        onTapped: bar.selected(entry.index)
                    }
                }
            }
        }
    }
}
