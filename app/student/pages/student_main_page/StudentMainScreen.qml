import QtQuick
import Tallyra
import Tallyra.Components
import Tallyra.Home
import Tallyra.Student

// A student's main screen: his record is fetched (the bolt plays meanwhile), then the profile, results
// and home tabs are shown above the bottom bar. Each tab is made once, when the record is in, and kept:
// switching shows it as it was left. While the record cannot be had, the profile and results tabs say
// so and offer to try again, and the hub (with its drawer and sign-out) stays in reach.
Item {
    id: screen
    objectName: "studentMainScreen"

    required property string hallTicketNumber
    // Given by the caller; the screen shows the name of the record instead.
    required property string name

    // The tab shown: 0 profile, 1 results, the hub for any other index.
    readonly property int shownTab: pageState.selectedTab === 0 || pageState.selectedTab === 1
                                    ? pageState.selectedTab : 2
    readonly property bool tabsShown: pageState.ready || pageState.unavailable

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
        visible: !screen.tabsShown
        source: AppTheme.asset("assets/animations/BoltAnimation2.json")
    }

    Item {
        id: tabs
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: bottomBar.top
        visible: screen.tabsShown

        // The tabs not shown are made in the background; one that is asked for first is finished at once.
        Loader {
            objectName: "profileTab"
            anchors.fill: parent
            active: pageState.ready
            visible: screen.shownTab === 0
            asynchronous: !visible
            sourceComponent: profileTab
        }
        Loader {
            objectName: "resultsTab"
            anchors.fill: parent
            active: pageState.ready
            visible: screen.shownTab === 1
            asynchronous: !visible
            sourceComponent: resultsTab
        }
        Loader {
            objectName: "homeTab"
            anchors.fill: parent
            active: screen.tabsShown
            visible: screen.shownTab === 2
            asynchronous: !visible
            sourceComponent: homeTab
        }

        RecordUnavailable {
            anchors.fill: parent
            visible: !pageState.ready && screen.shownTab !== 2
            onRetryRequested: pageState.retry()
        }
    }

    AppBNB {
        id: bottomBar
        objectName: "appBNB"
        anchors.bottom: parent.bottom
        visible: screen.tabsShown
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

    // Until the record is in, the hub knows the student by his number alone.
    Component {
        id: homeTab
        Home {
            name: pageState.studentName
            hallTicketNumber: pageState.ready ? pageState.studentHallTicketNumber : screen.hallTicketNumber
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
