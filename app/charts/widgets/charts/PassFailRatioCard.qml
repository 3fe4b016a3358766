import QtQuick
import Tallyra
import Tallyra.Charts

// A subject's result breakdown under the "Pass / Fail Ratio" heading, on a 430-high raised card. With a
// subject name the name comes first, in sky blue; without one (the one-subject page) the heading stands
// between two 10-high gaps.
Column {
    id: card

    property string subjectName
    // The figures for the pie (see PieChartSample3).
    property var figures

    readonly property bool named: subjectName.length > 0

    width: parent ? parent.width : 360

    AppText {
        objectName: "passFailSubjectName"
        visible: card.named
        width: parent.width
        role: "displaySmall"
        bold: true
        text: card.subjectName
        color: AppTheme.skyBlue
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        maximumLineCount: 1
    }
    Item {
        visible: !card.named
        width: 1
        height: 10
    }
    AppText {
        objectName: "passFailHeading"
        width: parent.width
        role: "displaySmall"
        bold: true
        text: "Pass / Fail Ratio"
        horizontalAlignment: Text.AlignHCenter
    }
    Item {
        visible: !card.named
        width: 1
        height: 10
    }
    AppCard {
        width: parent.width
        height: 430
        color: AppTheme.cardSurface
        radius: 20
        elevation: 10

        PieChartSample3 {
            objectName: "passFailPie"
            anchors.fill: parent
            figures: card.figures
        }
    }
}
