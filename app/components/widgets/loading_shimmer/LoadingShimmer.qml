pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Material.impl
import Tallyra

// The profile page's loading placeholder: a header block of shimmering bars and a card of four shimmering
// stat cards, laid out like the page it stands in for.
Column {
    id: placeholder

    width: parent ? parent.width : 360
    spacing: 0

    component Bar: Shimmer {
        radius: 30
        baseColor: AppTheme.slate
        highlightColor: AppTheme.mutedGrey
    }

    component StatCard: Item {
        id: stat
        property color lineColor: "white"
        width: 120
        height: 100

        Rectangle {
            anchors.fill: parent
            radius: 10
            color: AppTheme.raisedSurface
            layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
            layer.effect: ElevationEffect { elevation: 10 }
        }
        Shimmer {
            anchors.fill: parent
            radius: 10
            baseColor: AppTheme.raisedSurface
            highlightColor: AppTheme.slate
        }
        Column {
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 10
            Repeater {
                model: [80, 60, 100]
                Rectangle {
                    required property int modelData
                    width: Math.min(modelData, stat.width - 24)
                    height: 15
                    radius: 7.5
                    color: stat.lineColor
                    opacity: 0.18
                }
            }
        }
    }

    // 1. The header block on card surface.
    Rectangle {
        objectName: "shimmerHeader"
        width: parent.width
        height: header.implicitHeight + 40
        color: AppTheme.cardSurface

        Column {
            id: header
            x: 20
            y: 20
            width: parent.width - 40

            Bar { width: 200; height: 30 }
            Item { width: 1; height: 20 }
            Bar { width: 250; height: 20 }
            Item { width: 1; height: 20 }
            Bar { width: 180; height: 20 }
            Item { width: 1; height: 20 }
            Bar { width: 150; height: 20 }
            Item { width: 1; height: 10 }

            Rectangle {
                width: badge.implicitWidth + 24
                height: 36
                radius: 30
                color: AppTheme.deepGreen

                Row {
                    id: badge
                    anchors.centerIn: parent
                    spacing: 15
                    Shimmer {
                        width: 20; height: 20; radius: 4
                        baseColor: AppTheme.placeholderGreen
                        highlightColor: AppTheme.accentGreen
                    }
                    Shimmer {
                        width: 100; height: 20; radius: 30
                        baseColor: AppTheme.placeholderGreen
                        highlightColor: AppTheme.accentGreen
                    }
                }
            }
        }
    }

    // 2. The stats card.
    Item {
        width: parent.width
        height: statsCard.height + 20

        AppCard {
            id: statsCard
            objectName: "shimmerStats"
            x: 10
            y: 10
            width: parent.width - 20
            height: stats.implicitHeight + 32
            color: AppTheme.cardSurface
            radius: 10
            elevation: 10

            Column {
                id: stats
                x: 16
                y: 16
                width: parent.width - 32
                spacing: 16

                Shimmer {
                    width: 100; height: 20; radius: 30
                    baseColor: AppTheme.raisedSurface
                    highlightColor: AppTheme.textGrey
                }
                Row {
                    width: parent.width
                    spacing: (width - 240) / 3
                    leftPadding: spacing
                    StatCard { lineColor: AppTheme.mutedGrey }
                    StatCard { }
                }
                Shimmer {
                    width: 150; height: 20; radius: 30
                    baseColor: AppTheme.raisedSurface
                    highlightColor: AppTheme.textGrey
                }
                Row {
                    width: parent.width
                    spacing: (width - 240) / 3
                    leftPadding: spacing
                    StatCard { }
                    StatCard { }
                }
            }
        }
    }
}
