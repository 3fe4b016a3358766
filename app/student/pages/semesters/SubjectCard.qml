import QtQuick
import Tallyra

// One subject of a semester: its name on the left; its grade, coloured by the grade, above its code on
// the right. Tappable only when the subject has statistics.
Item {
    id: card

    property string name
    // The code as `label`, the grade as `value`, in the grade's colour.
    property var grade
    property bool tappable: false

    signal tapped()

    width: parent ? parent.width : 360
    implicitHeight: surface.height + 10

    AppCard {
        id: surface
        x: 10
        y: 5
        width: parent.width - 20
        height: Math.max(nameText.implicitHeight, gradeCard.height) + 20
        color: AppTheme.cardSurface
        radius: 10
        elevation: 10

        AppText {
            id: nameText
            objectName: "subjectName"
            anchors.left: parent.left
            anchors.leftMargin: 15
            anchors.right: gradeCard.left
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            role: "headlineMedium"
            bold: true
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            text: card.name
        }

        // One width for every usual code, so that the grades of a semester line up in one column.
        TextMetrics {
            id: usualCode
            font: AppTheme.textTheme.font("displaySmall", true)
            text: "WWW999"
        }

        AppCard {
            id: gradeCard
            objectName: "gradeCard"
            anchors.right: parent.right
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(gradeColumn.implicitWidth, usualCode.width) + 20
            height: gradeColumn.implicitHeight + 10
            color: AppTheme.raisedSurface
            radius: 10
            elevation: 10

            Column {
                id: gradeColumn
                anchors.centerIn: parent

                Text {
                    objectName: "subjectGrade"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: card.grade.value
                    color: card.grade.color
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 30
                    font.weight: Font.Bold
                }
                AppText {
                    objectName: "subjectCode"
                    anchors.horizontalCenter: parent.horizontalCenter
                    role: "displaySmall"
                    bold: true
                    text: card.grade.label
                    color: AppTheme.mutedGrey
                }
            }
        }

        TapHandler {
            enabled: card.tappable
            onTapped: card.tapped()
        }
    }
}
