import QtQuick
import Tallyra
import Tallyra.Components
import Tallyra.Home
import Tallyra.Student

// A student's main screen: his record is fetched once (the bolt plays meanwhile), then the profile,
// results and home tabs are shown above the bottom bar. A failed fetch leaves the loading placeholder.
Item {
    id: screen
    objectName: "studentMainScreen"

    required property string hallTicketNumber
    // Given by the caller; the screen shows the name of the record instead.
    required property string name

    StudentMainScreenState {
        id: pageState
        objectName: "studentMainScreenState"
        hallTicketNumber: screen.hallTicketNumber
    }

    Rectangle {
        anchors.fill: parent
        color: AppTheme.pageBackground
    }

    VectorAnimation {
        objectName: "recordPendingAnimation"
        anchors.centerIn: parent
        width: 200
        height: 200
        visible: !pageState.ready && !pageState.failed
        source: AppTheme.asset("assets/animations/BoltAnimation2.json")
    }

    LoadingShimmer {
        objectName: "recordFailedPlaceholder"
        anchors.top: parent.top
        visible: pageState.failed
    }

    Loader {
        id: tab
        objectName: "tabPage"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: bottomBar.top
        active: pageState.ready
        sourceComponent: pageState.selectedTab === 0 ? profileTab
                         : pageState.selectedTab === 1 ? resultsTab
                         : homeTab
    }

    AppBNB {
        id: bottomBar
        objectName: "appBNB"
        anchors.bottom: parent.bottom
        visible: pageState.ready
        height: visible ? implicitHeight : 0
        isStudent: true
        currentIndex: pageState.selectedTab
        onSelected: (index) => pageState.selectTab(index)
    }

    // The tabs are loaded, so this file cannot bind its components to it (Qt 6.4 refuses to load a bound
    // component) and qmllint cannot see ids from inside them: the engine can.
    // qmllint disable unqualified
    Component {
        id: profileTab
        ProfilePage {
            userId: pageState.userId
            profile: pageState.profile
            avatarAddress: pageState.avatarAddress
        }
    }

    Component {
        id: resultsTab
        ResultsPage {
            record: pageState.results
            avatarAddress: pageState.avatarAddress
        }
    }

    Component {
        id: homeTab
        Home {
            name: pageState.studentName
            hallTicketNumber: pageState.studentHallTicketNumber
            email: pageState.email
            gender: pageState.gender
            activeYear: pageState.activeYear
            activeSemester: pageState.activeSemester
            department: pageState.departmentName
            uid: pageState.userId
            isStudent: true
        }
    }
    // qmllint enable unqualified
}
