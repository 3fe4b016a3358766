pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Tallyra
import Tallyra.Components
import Tallyra.Account

// Enrolment, first step: year, then college, then department, from the backend's lists.
Item {
    id: page
    objectName: "userInfo1"

    UserInfo1State {
        id: pageState
    }

    component Heading: AppText {
        role: "displayMedium"
        bold: true
    }

    component Question: AppText {
        width: parent.width
        role: "headlineMedium"
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }

    AppBar {
        id: bar
        width: parent.width
        title: "Tallyra"
        leading: Item {
            objectName: "closeButton"
            width: 48
            height: 48
            Image {
                anchors.centerIn: parent
                width: 10
                height: 10
                sourceSize.width: 40
                sourceSize.height: 40
                source: AppTheme.asset("assets/icons/AppsIcon.svg")
            }
            TapHandler {
                onTapped: Navigator.pop()
            }
        }
    }

    Flickable {
        id: scroller
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentHeight: body.height
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollIndicator.vertical: ScrollIndicator { }

        Column {
            id: body
            width: scroller.width
            padding: 20
            spacing: 10

            readonly property real innerWidth: width - 2 * padding

            // 1. The year.
            Heading {
                objectName: "yearHeading"
                text: "Enrollment Year"
            }
            CustomCard {
                width: body.innerWidth
                padded: true

                Column {
                    width: parent.width
                    spacing: 20

                    Question {
                        text: "What year did you start engineering?"
                    }
                    CustomDropdownButton {
                        objectName: "yearDropdown"
                        anchors.horizontalCenter: parent.horizontalCenter
                        visible: pageState.years.length > 0
                        entries: pageState.years
                        searchable: false
                        label: "Year"
                        hint: "Select Year"
                        onSelected: (value) => pageState.chooseYear(value)
                    }
                    DropDownShimmer {
                        objectName: "yearPlaceholder"
                        visible: pageState.years.length === 0
                    }
                }
            }

            // 2. The college, once a year is chosen; a fresh dropdown for every year.
            Column {
                objectName: "collegeSection"
                visible: pageState.collegeSectionShown
                width: body.innerWidth
                spacing: 10

                Heading {
                    text: "College Selection"
                }
                CustomCard {
                    width: parent.width
                    padded: true

                    Column {
                        width: parent.width
                        spacing: 20

                        Question {
                            text: "Select The Engineering College"
                        }
                        Repeater {
                            model: pageState.colleges.length > 0 ? [pageState.collegeGeneration] : []
                            CustomDropdownButton {
                                objectName: "collegeDropdown"
                                anchors.horizontalCenter: parent.horizontalCenter
                                entries: pageState.colleges
                                searchable: false
                                label: "Select College"
                                hint: "College"
                                onSelected: (value) => pageState.chooseCollege(value)
                            }
                        }
                        DropDownShimmer {
                            objectName: "collegePlaceholder"
                            visible: pageState.colleges.length === 0
                        }
                    }
                }
            }

            // 3. The department, once a college is chosen; a fresh dropdown for every college.
            Column {
                objectName: "departmentSection"
                visible: pageState.departmentSectionShown
                width: body.innerWidth
                spacing: 10

                Heading {
                    text: "Department Selection"
                }
                CustomCard {
                    width: parent.width
                    padded: true

                    Column {
                        width: parent.width
                        spacing: 20

                        Question {
                            text: "Select an Engineering Department"
                        }
                        Repeater {
                            model: pageState.departments.length > 0 ? [pageState.departmentGeneration] : []
                            CustomDropdownButton {
                                objectName: "departmentDropdown"
                                anchors.horizontalCenter: parent.horizontalCenter
                                entries: pageState.departments
                                searchable: false
                                label: "Select Department"
                                hint: "Department"
                                onSelected: (value) => pageState.chooseDepartment(value)
                            }
                        }
                        DropDownShimmer {
                            objectName: "departmentPlaceholder"
                            visible: pageState.departments.length === 0
                        }
                    }
                }
            }

            // 4. "Next", at the bottom right.
            Item {
                width: body.innerWidth
                height: nextButton.implicitHeight + 10
                visible: pageState.nextShown

                CustomButton {
                    id: nextButton
                    objectName: "nextButton"
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    text: "Next"
                    icon.name: "navigate_next"
                    iconFirst: false
                    onClicked: pageState.next()
                }
            }
        }
    }

}
