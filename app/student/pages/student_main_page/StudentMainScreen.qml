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
        id: controller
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
        visible: !controller.ready && !controller.failed
        source: AppTheme.asset("assets/animations/BoltAnimation2.json")
    }

    LoadingShimmer {
        objectName: "recordFailedPlaceholder"
        anchors.top: parent.top
        visible: controller.failed
    }

    Loader {
        id: tab
        objectName: "tabPage"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: bottomBar.top
        active: controller.ready
        sourceComponent: controller.selectedTab === 0 ? profileTab
                         : controller.selectedTab === 1 ? resultsTab
                         : homeTab
    }

    AppBNB {
        id: bottomBar
        objectName: "appBNB"
        anchors.bottom: parent.bottom
        visible: controller.ready
        height: visible ? implicitHeight : 0
        isStudent: true
        currentIndex: controller.selectedTab
        onSelected: (index) => controller.selectTab(index)
    }

    // The tabs are loaded, so this file cannot bind its components to it (Qt 6.4 refuses to load a bound
    // component) and qmllint cannot see ids from inside them: the engine can.
    // qmllint disable unqualified
    Component {
        id: profileTab
        ProfilePage {
            userId: controller.userId
            profile: controller.profile
            avatarAddress: controller.avatarAddress
        }
    }

    Component {
        id: resultsTab
        ResultsPage {
            record: controller.results
            avatarAddress: controller.avatarAddress
        }
    }

    Component {
        id: homeTab
        Home {
            name: controller.studentName
            hallTicketNumber: controller.studentHallTicketNumber
            email: controller.email
            gender: controller.gender
            activeYear: controller.activeYear
            activeSemester: controller.activeSemester
            department: controller.departmentName
            uid: controller.userId
            isStudent: true
        }
    }
    // qmllint enable unqualified
}
