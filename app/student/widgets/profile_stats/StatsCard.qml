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
                    width: gauge.width + 8 + 2 * card.gaugeMargin
                    height: 130 + 2 * card.gaugeMargin
                    color: "transparent"

                    AppCard {
                        anchors.fill: parent
                        anchors.margins: card.gaugeMargin
                        color: AppTheme.raisedSurface
                        radius: 20
                        elevation: 10

                        CredGuageChart {
                            id: gauge
                            objectName: "creditsGauge"
                            anchors.centerIn: parent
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
