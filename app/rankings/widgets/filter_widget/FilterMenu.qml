import QtQuick
import QtQuick.Controls
import Tallyra
import Tallyra.Components
import Tallyra.Rankings

// The filter-options page, over the whole window: which filters to set. "Set Filters" closes it with the
// chosen kinds ("Year", then "College", then "Department" as chosen); the back arrow closes it with
// nothing. Every opening starts from the year alone.
Popup {
    id: menu
    objectName: "filterMenu"

    property var offered: []
    property bool collegeChosen: false
    property bool departmentChosen: false

    // "Set Filters" with the chosen kinds.
    signal filtersSet(var kinds)

    // "Year", then "College" and "Department" as chosen, in that order.
    function chosenKinds() {
        if (collegeChosen && departmentChosen)
            return ["Year", "College", "Department"]
        if (collegeChosen)
            return ["Year", "College"]
        if (departmentChosen)
            return ["Year", "Department"]
        return ["Year"]
    }

    parent: Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 360
    height: parent ? parent.height : 756
    modal: true
    padding: 0
    closePolicy: Popup.CloseOnEscape
    onAboutToShow: {
        collegeChosen = false
        departmentChosen = false
    }

    background: Rectangle {
        color: AppTheme.pageBackground
    }

    Item {
        anchors.fill: parent

        AppBar {
            id: bar
            width: parent.width
            color: AppTheme.cardSurface
            leading: ToolButton {
                objectName: "filterMenuBack"
                implicitWidth: 48
                implicitHeight: 48
                onClicked: menu.close()
                contentItem: AppIcon {
                    name: "navigate_before"
                    size: 35
                    color: AppTheme.textWhite
                }
            }
            centerContent: AppText {
                role: "displayMedium"
                bold: true
                text: "Filter Options"
            }
        }

        Column {
            anchors.top: bar.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            padding: 20
            spacing: 20

            AppText {
                role: "displaySmall"
                bold: true
                text: "Filter Results based on:"
            }

            Flow {
                width: parent.width - 40
                spacing: 12

                FilterChip {
                    label: "Year"
                    selected: true
                    selectedColor: AppTheme.accentGreen
                }
                FilterChip {
                    label: "College"
                    offered: menu.offered.indexOf("College") >= 0
                    selected: menu.collegeChosen
                    selectedColor: AppTheme.skyBlue
                    onToggled: menu.collegeChosen = !menu.collegeChosen
                }
                FilterChip {
                    label: "Department"
                    offered: menu.offered.indexOf("Department") >= 0
                    selected: menu.departmentChosen
                    selectedColor: AppTheme.amber
                    onToggled: menu.departmentChosen = !menu.departmentChosen
                }
            }

            CustomButton {
                objectName: "setFiltersButton"
                text: "Set Filters"
                icon.name: "filter_list"
                iconFirst: true
                labelColor: AppTheme.textWhite
                iconColor: AppTheme.textGrey
                borderColor: AppTheme.textGrey
                onClicked: {
                    const kinds = menu.chosenKinds()
                    menu.close()
                    menu.filtersSet(kinds)
                }
            }
        }
    }
}
