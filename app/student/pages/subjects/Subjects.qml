import QtQuick
import Tallyra
import Tallyra.Charts
import Tallyra.Components
import Tallyra.Student

// One subject: its name, credits and code, how those who sat it fared, and how their grades spread.
SecondaryPage {
    id: page
    objectName: "subjectsPage"

    // The subject's statistics, and its name, code and credits as text.
    required property var stats
    required property string subjectName
    required property string subjectCode
    required property string credits

    title: "Subject Info"
    // Room between the sections, as on the other pages.
    spacing: 8
    controller: SubjectsState {
        id: pageState
        objectName: "subjectsState"
        stats: page.stats
    }

    // "Label : " in bold, then the value as plain text (a code may hold any character, "<" too).
    component Line: Row {
        id: line
        property string label
        property string value
        x: 16
        width: parent.width - 32

        AppText {
            id: labelText
            role: "headlineMedium"
            bold: true
            color: AppTheme.textGrey
            text: line.label
        }
        AppText {
            objectName: "lineValue"
            width: line.width - labelText.width
            role: "headlineMedium"
            color: AppTheme.textGrey
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            text: line.value
        }
    }

    AppText {
        objectName: "subjectInfoName"
        x: 16
        width: parent.width - 32
        topPadding: 10
        role: "displaySmall"
        bold: true
        color: AppTheme.skyBlue
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        maximumLineCount: 1
        text: page.subjectName
    }
    Line {
        objectName: "subjectInfoCredits"
        label: "Credits : "
        value: page.credits
    }
    Line {
        objectName: "subjectInfoCode"
        label: "Subject Code : "
        value: page.subjectCode
    }
    Rectangle {
        x: 16
        width: parent.width - 32
        height: 2
        color: AppTheme.textGrey
    }
    // The charts keep the page's margins, as the other pages' cards do.
    PassFailRatioCard {
        objectName: "subjectPassFail"
        x: 16
        width: parent.width - 32
        figures: pageState.figures
    }
    Rectangle {
        visible: pageState.hasDistribution
        x: 16
        width: parent.width - 32
        height: 2
        color: AppTheme.mutedGrey
    }
    Item {
        visible: pageState.hasDistribution
        width: 1
        height: 10
    }
    GradeDistributionCard {
        objectName: "subjectGradeDistribution"
        visible: pageState.hasDistribution
        x: 16
        width: parent.width - 32
        labels: pageState.labels
        percentages: pageState.percentages
        totals: pageState.totals
    }
    Item {
        width: 1
        height: 20
    }
}
