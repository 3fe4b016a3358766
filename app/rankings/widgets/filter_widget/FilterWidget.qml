import QtQuick
import QtQuick.Controls
import Tallyra
import Tallyra.Rankings

// The filter button of an analytics screen's app bar: options page → the lists the chosen kinds need →
// their sheet → applied(selection) with the sheet's year, college and department.
ToolButton {
    id: button
    objectName: "filterButton"

    // The filters the screen offers: "College", "Department" ("Year" always; "Pass/Failed" has no effect).
    property var offered: []

    // A sheet was applied.
    signal applied(var selection)

    implicitWidth: 48
    implicitHeight: 48
    contentItem: AppIcon {
        name: "filter_alt"
        color: AppTheme.textWhite
    }
    onClicked: menu.open()

    FilterWidgetState {
        id: filterState
        objectName: "filterWidgetState"
        onSheetRequested: (kind) => sheet.openFor(kind, filterState.breakdownFor(kind))
    }

    FilterMenu {
        id: menu
        offered: button.offered
        onFiltersSet: (kinds) => filterState.initializeFilters(kinds)
    }

    FilterSheet {
        id: sheet
        years: filterState.years
        onApplied: (selection) => button.applied(selection)
    }
}
