import QtQuick
import Tallyra

// Stands in for the home hub in the main screens until the hub is built; it takes the hub's inputs.
Item {
    property string uid
    property string hallTicketNumber
    property string name
    property string activeYear
    property string activeSemester
    property string department
    property string email
    property string gender
    property bool isStudent

    objectName: "homeTabPlaceholder"

    AppText {
        anchors.centerIn: parent
        role: "displayMedium"
        bold: true
        text: "Home"
    }
}
