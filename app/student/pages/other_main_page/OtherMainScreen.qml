import QtQuick
import Tallyra
import Tallyra.Home
import Tallyra.Student

// The main screen of a user who is not a student: the home hub alone, with demo values.
Item {
    id: screen
    objectName: "otherMainScreen"

    OtherMainScreenState {
        id: pageState
        objectName: "otherMainScreenState"
    }

    Rectangle {
        anchors.fill: parent
        color: AppTheme.pageBackground
    }

    Home {
        anchors.fill: parent
        name: "No Name"
        activeYear: "4"
        activeSemester: "8"
        department: "CSE"
        hallTicketNumber: pageState.demoHallTicketNumber
        gender: "MALE"
        email: pageState.email
        uid: pageState.userId
        isStudent: false
    }
}
