import QtQuick
import QtQuick.Controls
import Tallyra
import Tallyra.Components

// What a refused or unknown number shows: the warning animation, the number filled up with amber X
// letters on a deep red pill, and how to go on.
Flickable {
    id: view
    objectName: "invalidNumberView"

    property string rejectedInput
    property string fillerLetters

    contentHeight: column.implicitHeight + 40
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    Column {
        id: column
        y: 20
        x: 20
        width: view.width - 40
        spacing: 20

        VectorAnimation {
            objectName: "warningAnimation"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 150
            height: 150
            source: AppTheme.asset("assets/animations/WarningAnimation.json")
        }

        Rectangle {
            objectName: "rejectedNumberPill"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width, pillRow.implicitWidth + 40)
            height: pillRow.implicitHeight + 20
            radius: 30
            color: AppTheme.deepRed

            Row {
                id: pillRow
                anchors.centerIn: parent
                spacing: 20

                Image {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 30
                    height: 30
                    sourceSize.width: 60
                    sourceSize.height: 60
                    source: AppTheme.asset("assets/icons/unverified.svg")
                }
                Row {
                    anchors.verticalCenter: parent.verticalCenter

                    Text {
                        objectName: "rejectedNumber"
                        text: view.rejectedInput
                        color: AppTheme.alertRed
                        font.family: AppTheme.fontFamily
                        font.weight: Font.Bold
                        font.pixelSize: 20
                    }
                    Text {
                        objectName: "fillerLetters"
                        text: view.fillerLetters
                        color: AppTheme.amber
                        font.family: AppTheme.fontFamily
                        font.weight: Font.Bold
                        font.pixelSize: 20
                    }
                }
            }
        }

        Flow {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width, implicitLine.implicitWidth + invalidWord.implicitWidth)

            AppText {
                id: implicitLine
                role: "displaySmall"
                bold: true
                text: "Hall Ticket Number is "
            }
            AppText {
                id: invalidWord
                objectName: "invalidWord"
                role: "displaySmall"
                bold: true
                color: AppTheme.alertRed
                text: "invalid!"
            }
        }

        AppText {
            objectName: "invalidAdvice"
            width: parent.width
            role: "headlineSmall"
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            text: "Are you sure that you have entered the correct \nHall Ticket Number? \nTry again by correcting the last three digit"
        }
    }
}
