pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Tallyra
import Tallyra.Components

// Every common component on one page, as screens use them: a look-book for developers and the source of
// the README's screenshots (tests/ui/components_gallery_test.cpp grabs it).
Rectangle {
    id: gallery
    objectName: "componentGallery"

    // Opens the sample dialog (the screenshot of the dialog look).
    property bool showDialog: false
    // Opens the year dropdown's menu (the screenshot of the menu look).
    property bool showMenu: false

    color: AppTheme.pageBackground
    implicitWidth: 360
    implicitHeight: page.implicitHeight

    component Heading: AppText {
        role: "headlineMedium"
        bold: true
        color: AppTheme.amber
        topPadding: 14
        bottomPadding: 6
    }

    TextEditingController {
        id: yearController
        text: "2021"
    }

    Column {
        id: page
        width: parent.width
        leftPadding: 16
        rightPadding: 16
        bottomPadding: 24
        spacing: 8

        readonly property real innerWidth: width - leftPadding - rightPadding

        AppBar {
            objectName: "galleryAppBar"
            width: page.innerWidth
            title: "Components"
            titleBold: true
            color: AppTheme.cardSurface
            leading: AppIcon { name: "arrow_back"; color: AppTheme.textWhite; anchors.verticalCenter: parent.verticalCenter }
        }

        Heading { text: "CustomSnackBar" }
        Repeater {
            model: [
                { kind: NoticeQueue.Welcome, title: "Welcome To Tallyra", message: "Ananya Reddy" },
                { kind: NoticeQueue.Information, title: "Note!", message: "Use filters to view relevant data." },
                { kind: NoticeQueue.Success, title: "Success!", message: "SGPA Computed successfully" },
                { kind: NoticeQueue.Warning, title: "Warning!", message: "Provide valid grades for each subject." },
                { kind: NoticeQueue.Error, title: "Error!", message: "Invalid Hall Ticket Number : 20XX1A0501 — a long message is cut after two lines" },
            ]
            CustomSnackBar {
                objectName: "galleryNotice"
                required property var modelData
                width: page.innerWidth
                title: modelData.title
                message: modelData.message
                panelColor: modelData.kind === NoticeQueue.Information ? AppTheme.noteBlue
                          : modelData.kind === NoticeQueue.Warning ? AppTheme.warningOrange
                          : modelData.kind === NoticeQueue.Error ? AppTheme.errorRed : AppTheme.successGreen
                bubbleColor: modelData.kind === NoticeQueue.Information ? AppTheme.noteNavy
                           : modelData.kind === NoticeQueue.Warning ? AppTheme.warningBrown
                           : modelData.kind === NoticeQueue.Error ? AppTheme.errorCrimson : AppTheme.deepGreen
            }
        }

        Heading { text: "CustomButton" }
        Flow {
            width: page.innerWidth
            spacing: 10
            CustomButton { objectName: "galleryButton"; text: "Next"; icon.name: "navigate_next"; iconFirst: false }
            CustomButton {
                text: "Previous"; icon.name: "navigate_before"; iconFirst: true
                labelColor: AppTheme.accentGreen
            }
            CustomButton {
                text: "Report"; icon.name: "report"; iconFirst: true
                color: AppTheme.skyBlue
            }
            CustomButton {
                text: " Exit "; icon.name: "logout"; iconFirst: true
                color: AppTheme.alertRed
            }
            CustomButton {
                text: "Set Filters"; icon.name: "filter_list"; iconFirst: true
                iconColor: AppTheme.textGrey; borderColor: AppTheme.textGrey
            }
        }

        Heading { text: "CustomCard and CustomDropdownButton" }
        CustomCard {
            objectName: "galleryCard"
            width: page.innerWidth
            padded: true
            Column {
                width: parent.width
                spacing: 16
                AppText {
                    width: parent.width
                    role: "headlineSmall"
                    bold: true
                    wrapMode: Text.Wrap
                    text: "What year did you start engineering?"
                }
                CustomDropdownButton {
                    id: yearDropdown
                    objectName: "galleryYearDropdown"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: parent.width
                    label: "Year"
                    hint: "Select Year"
                    entries: ["2019", "2020", "2021", "2022", "2023"]
                    controller: yearController
                }
            }
        }
        CustomCard {
            width: page.innerWidth
            padded: true
            Column {
                width: parent.width
                spacing: 16
                AppText {
                    role: "headlineSmall"
                    bold: true
                    text: "Subject (searchable)"
                }
                CustomDropdownButton {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: parent.width
                    searchable: true
                    label: "Subject"
                    hint: "Select Subject"
                    entries: ["Mathematics I", "Engineering Physics", "Chemistry", "Data Structures"]
                }
                AppText {
                    role: "bodyLarge"
                    color: AppTheme.textGrey
                    text: "DropDownShimmer, while the options load:"
                }
                DropDownShimmer { objectName: "galleryDropDownShimmer"; width: parent.width }
            }
        }

        Heading { text: "NeomorphismButtons" }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 0
            Repeater {
                model: [
                    { icon: AppTheme.asset("assets/icons/SgpaCalculator.svg"), label: "SGPA Calculator" },
                    { icon: AppTheme.asset("assets/icons/CgpaCalculator.svg"), label: "CGPA Calculator" },
                    { icon: "", label: "Search Results" },
                ]
                Column {
                    id: raised
                    required property var modelData
                    spacing: 10
                    NeomorphismButtons {
                        objectName: "galleryRaisedButton"
                        anchors.horizontalCenter: parent.horizontalCenter
                        Image {
                            visible: raised.modelData.icon !== ""
                            source: raised.modelData.icon
                            width: 28; height: 28
                            sourceSize.width: 56
                            sourceSize.height: 56
                        }
                        AppIcon {
                            visible: raised.modelData.icon === ""
                            name: "search"
                            size: 28
                        }
                    }
                    AppText {
                        anchors.horizontalCenter: parent.horizontalCenter
                        role: "bodyMedium"
                        text: raised.modelData.label
                    }
                }
            }
        }

        Heading { text: "LoadingShimmer" }
        LoadingShimmer {
            objectName: "galleryLoadingShimmer"
            width: page.innerWidth
        }

        Heading { text: "AppDialog" }
        CustomButton {
            text: "Open the dialog"; icon.name: "open_in_new"; iconFirst: false
            onClicked: sampleDialog.open()
        }
    }

    AppDialog {
        id: sampleDialog
        objectName: "gallerySampleDialog"
        title: "Are You Sure <font color='#F15C6D'>?</font>"
        titleRole: "displayMedium"
        actionsAlignment: Qt.AlignHCenter
        visible: gallery.showDialog

        Column {
            width: parent.width
            spacing: 14
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: pill.implicitWidth + 28
                height: 36
                radius: 30
                color: AppTheme.deepGreen
                Row {
                    id: pill
                    anchors.centerIn: parent
                    spacing: 15
                    Image {
                        source: AppTheme.asset("assets/icons/verified.svg")
                        width: 20; height: 20
                        sourceSize.width: 40
                        sourceSize.height: 40
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    AppText { role: "displaySmall"; bold: true; color: AppTheme.accentGreen; text: "207Y1A0501" }
                }
            }
            AppText {
                anchors.horizontalCenter: parent.horizontalCenter
                role: "displaySmall"
                textFormat: Text.StyledText
                text: "You are about to <b><font color='#F15C6D'>Logout</font></b>"
            }
        }

        actions: [
            DialogAction { text: "Go Back"; color: AppTheme.accentGreen; onClicked: sampleDialog.close() },
            DialogAction { text: "Proceed"; color: AppTheme.alertRed; onClicked: sampleDialog.close() }
        ]
    }

    Component.onCompleted: if (showMenu) yearDropdown.toggleMenu()
}
