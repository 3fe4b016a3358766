import QtQuick
import QtQuick.Controls
import Tallyra
import Tallyra.Components
import Tallyra.Search

// Looks up a student by hall ticket number: the search strip above the prompt, the found record or the
// invalid number.
SecondaryPage {
    id: page
    objectName: "searchStudentScreen"

    // Who searches (for the usage counter only).
    required property bool isStudent
    required property string hallTicketNumber
    required property string uid

    title: "Search Results"
    controller: SearchStudentScreenState {
        id: pageState
        objectName: "searchStudentScreenState"
        isStudent: page.isStudent
        hallTicketNumber: page.hallTicketNumber
        uid: page.uid
    }

    SearchStrip {
        id: strip
        onSubmitted: (text) => pageState.submit(text)
    }

    Item {
        width: parent.width
        height: Math.max(0, page.bodyHeight - strip.height)

        AppText {
            objectName: "searchPrompt"
            anchors.fill: parent
            anchors.margins: 20
            visible: pageState.currentView === SearchStudentScreenState.Prompt
            role: "bodyLarge"
            color: AppTheme.mutedGrey
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            text: "Enter a valid 12-digit Hall Ticket Number to search."
        }

        InvalidNumberView {
            anchors.fill: parent
            visible: pageState.currentView === SearchStudentScreenState.Invalid
            rejectedInput: pageState.rejectedInput
            fillerLetters: pageState.fillerLetters
        }

        FoundRecordView {
            anchors.fill: parent
            visible: pageState.currentView === SearchStudentScreenState.Record
            controller: pageState
        }
    }
}
