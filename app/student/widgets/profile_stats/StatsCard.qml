import QtQuick
import Tallyra
import Tallyra.Charts
import Tallyra.Components
import Tallyra.Student

// The profile's stats card: the credits gauge on the left; CGPA, backlogs and status on the right.
Item {
    id: card
    objectName: "statsCard"

    required property ProfilePageState figures
    readonly property real gaugeMargin: (Window.width > 350 || Window.width === 0) ? 8 : 5

    width: parent ? parent.width : 360
    implicitHeight: surface.height + 20

    AppCard {
        id: surface
        x: 20
        y: 10
        width: parent.width - 40
        height: content.implicitHeight + 10
        color: AppTheme.cardSurface
        radius: 10
        elevation: 10

        EvenlySpacedRow {
            id: content
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width

            Column {
                anchors.verticalCenter: parent.verticalCenter

                AppCard {
                    width: gaugeCard.width + 2 * card.gaugeMargin
                    height: gaugeCard.height + 2 * card.gaugeMargin
                    color: "transparent"

                    // Holds the arc and its scale with room to spare on every side, clear of the
                    // rounded corners.
                    AppCard {
                        id: gaugeCard
                        objectName: "creditsGaugeCard"
                        readonly property real room: 10
                        readonly property real drawnTop: -5
                        x: card.gaugeMargin
                        y: card.gaugeMargin
                        width: gauge.drawnRight - gauge.drawnLeft + 2 * room
                        height: Math.max(130, gauge.drawnBottom - drawnTop + 2 * room)
                        color: AppTheme.raisedSurface
                        radius: 20
                        elevation: 10

                        CredGuageChart {
                            id: gauge
                            objectName: "creditsGauge"
                            x: gaugeCard.room - gauge.drawnLeft
                            y: (gaugeCard.height - (gauge.drawnBottom - gaugeCard.drawnTop)) / 2 - gaugeCard.drawnTop
                            earned: card.figures.creditsEarned
                            total: card.figures.creditsTotal
                            color: card.figures.creditsColor
                        }
                    }
                }
                AppText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    role: "bodySmall"
                    bold: true
                    text: "Credits Earned"
                }
            }

            Row {
                anchors.verticalCenter: parent.verticalCenter

                Rectangle {
                    width: 2
                    height: boxes.implicitHeight
                    color: AppTheme.mutedGrey
                }
                Column {
                    id: boxes

                    Row {
                        ValueBox {
                            objectName: "cgpaBox"
                            figure: card.figures.cgpa
                        }
                        ValueBox {
                            objectName: "backlogsBox"
                            figure: card.figures.backlogs
                        }
                    }
                    Rectangle {
                        width: parent.width
                        height: 2
                        color: AppTheme.mutedGrey
                    }
                    ValueBox {
                        objectName: "statusBox"
                        anchors.horizontalCenter: parent.horizontalCenter
                        figure: card.figures.status
                    }
                }
            }
        }
    }
}
