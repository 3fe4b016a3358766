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
    spacing: 0
    controller: SubjectsState {
        id: pageState
        objectName: "subjectsState"
        stats: page.stats
    }

    component Line: AppText {
        x: 10
        width: parent.width - 20
        role: "headlineMedium"
        color: AppTheme.textGrey
        textFormat: Text.StyledText
    }

    AppText {
        objectName: "subjectInfoName"
        x: 10
        width: parent.width - 20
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
        text: "<b>Credits : </b>" + page.credits
    }
    Line {
        objectName: "subjectInfoCode"
        text: "<b>Subject Code : </b>" + page.subjectCode
    }
    Rectangle {
        width: parent.width
        height: 2
        color: AppTheme.textGrey
    }
    PassFailRatioCard {
        objectName: "subjectPassFail"
        width: parent.width
        figures: pageState.figures
    }
    Rectangle {
        visible: pageState.hasDistribution
        width: parent.width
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
        width: parent.width
        labels: pageState.labels
        percentages: pageState.percentages
        totals: pageState.totals
    }
}
