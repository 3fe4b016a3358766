import QtQuick
import Tallyra
import Tallyra.Components

// The help dialog of a chart: "Understanding the Line Chart", the chart's explanation and "Got it!".
AppDialog {
    id: dialog

    // The explanation, shown centred.
    property string text

    title: "Understanding the Line Chart"
    titleColor: AppTheme.skyBlue
    titleRole: "headlineMedium"

    AppText {
        objectName: "chartHelpText"
        width: dialog.availableWidth
        role: "headlineSmall"
        text: dialog.text
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }

    actions: DialogAction {
        objectName: "chartHelpGotIt"
        text: "Got it!"
        color: AppTheme.amber
        onClicked: dialog.close()
    }
}
