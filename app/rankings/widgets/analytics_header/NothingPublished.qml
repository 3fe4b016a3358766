import QtQuick
import Tallyra

// Where the figures would be when the backend has none for the selection: nothing is published yet.
AppText {
    property string period: "semester"

    objectName: "nothingPublished"
    width: parent ? parent.width : 360
    topPadding: 40
    bottomPadding: 40
    leftPadding: 16
    rightPadding: 16
    horizontalAlignment: Text.AlignHCenter
    wrapMode: Text.Wrap
    role: "headlineMedium"
    bold: true
    color: AppTheme.textGrey
    text: "No results published for this " + period + " yet."
}
