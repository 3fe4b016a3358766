pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Tallyra
import Tallyra.Rankings

// A paginated table in the product's look: a centred header, a heading row on slate with rounded top
// corners, the rows of one page in the order received, and a footer with the page's range and arrows to
// the neighbouring pages (and to the first and last, when asked). Wider tables scroll sideways, taller pages
// down under headings that stay in place. Rows cannot be selected. The sort arrow marks the column the rows are ordered by; headings of
// columns marked `sortable` report taps, and the table's owner sorts.
Item {
    id: table

    // The rows (a list model: a JsonListModel, or a JsonTableProxy over one).
    property alias rows: pager.source
    // Per column: {role, label, tooltip}, and optionally {color} of heading and cells and {sortable}.
    property var columns: []
    property string header
    property string headerRole: "displaySmall"
    property color headerColor: AppTheme.textWhite
    property string headingRole: "bodyMedium"
    // Buttons at the header's trailing edge.
    property alias actions: headerActions.data
    property bool showFirstLastButtons: false
    property int rowsPerPage: 10
    property real minimumWidth: 500
    // The column marked with the sort arrow, or -1; the arrow points down unless ascending.
    property int sortColumn: -1
    property bool sortAscending: false
    readonly property alias pager: pager

    // The heading of a sortable column was tapped.
    signal headingTapped(string role)

    readonly property real columnWidth: Math.max(width, minimumWidth) / Math.max(1, columns.length)

    PageProxy {
        id: pager
        pageSize: table.rowsPerPage
    }

    AppText {
        id: headerText
        objectName: "tableHeader"
        anchors.top: parent.top
        anchors.topMargin: 16
        width: parent.width
        leftPadding: headerActions.width
        rightPadding: headerActions.width
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        role: table.headerRole
        bold: true
        color: table.headerColor
        text: table.header
    }
    Row {
        id: headerActions
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: headerText.verticalCenter
    }

    // The headings stay put while a page's rows scroll down under them; sideways they follow the rows.
    Item {
        id: headings
        anchors.top: headerText.bottom
        anchors.topMargin: 16
        anchors.left: parent.left
        anchors.right: parent.right
        height: 56
        clip: true

        Rectangle {
            objectName: "tableHeadingRow"
            x: -scroller.contentX
            width: scroller.contentWidth
            height: 56
            radius: 10
            color: AppTheme.slate

            // Only the top corners are rounded.
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: parent.radius
                color: parent.color
            }

            Row {
                anchors.fill: parent
                Repeater {
                    model: table.columns
                    delegate: Item {
                        id: heading
                        required property var modelData
                        required property int index
                        width: table.columnWidth
                        height: 56

                        Row {
                            anchors.centerIn: parent
                            spacing: 2
                            AppText {
                                objectName: "columnLabel"
                                anchors.verticalCenter: parent.verticalCenter
                                role: table.headingRole
                                bold: true
                                color: heading.modelData.color ?? "white"
                                text: heading.modelData.label
                            }
                            AppIcon {
                                objectName: "sortArrow"
                                anchors.verticalCenter: parent.verticalCenter
                                visible: heading.index === table.sortColumn
                                name: table.sortAscending ? "arrow_upward" : "arrow_downward"
                                size: 16
                                color: "white"
                            }
                        }
                        HoverHandler {
                            id: headingHover
                        }
                        TapHandler {
                            enabled: heading.modelData.sortable ?? false
                            onTapped: table.headingTapped(heading.modelData.role)
                        }
                        // Gone while the rows move sideways (the pointer no longer rests on this heading),
                        // and after a while in any case.
                        ToolTip.visible: headingHover.hovered && !scroller.moving
                        ToolTip.text: heading.modelData.tooltip
                        ToolTip.delay: 500
                        ToolTip.timeout: 3000
                    }
                }
            }
        }
    }

    Flickable {
        id: scroller
        objectName: "tableScroller"
        anchors.top: headings.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: footer.top
        contentWidth: Math.max(width, table.minimumWidth)
        contentHeight: grid.height
        // Sideways when wider than the table, and down when a page's rows are taller than the room left
        // (a table in a fixed-height card), so no row of a page is out of reach.
        flickableDirection: Flickable.AutoFlickIfNeeded
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollIndicator.horizontal: ScrollIndicator {}
        ScrollIndicator.vertical: ScrollIndicator {}

        Column {
            id: grid
            width: scroller.contentWidth

            Repeater {
                objectName: "tableRows"
                model: pager
                delegate: Item {
                    id: row
                    required property int index
                    width: grid.width
                    height: 48

                    Row {
                        anchors.fill: parent
                        Repeater {
                            model: table.columns
                            delegate: AppText {
                                id: cell
                                required property var modelData
                                objectName: "cell " + modelData.role
                                width: table.columnWidth
                                height: 48
                                leftPadding: 8
                                rightPadding: 8
                                horizontalAlignment: Text.AlignHCenter
                                elide: Text.ElideRight
                                role: "bodyMedium"
                                bold: true
                                color: cell.modelData.color ?? AppTheme.textWhite
                                text: pager.text(row.index, cell.modelData.role)
                            }
                        }
                    }
                    Rectangle {
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: 1
                        color: AppTheme.slate
                    }
                }
            }
        }
    }

    Row {
        id: footer
        objectName: "tableFooter"
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.bottom: parent.bottom
        height: 56
        spacing: 8

        AppText {
            objectName: "pageRange"
            anchors.verticalCenter: parent.verticalCenter
            role: "bodyMedium"
            color: AppTheme.textGrey
            text: pager.firstRow + "–" + pager.lastRow + " of " + pager.total
        }
        ToolButton {
            id: firstPage
            objectName: "firstPage"
            anchors.verticalCenter: parent.verticalCenter
            visible: table.showFirstLastButtons
            enabled: pager.page > 0
            onClicked: pager.page = 0
            contentItem: AppIcon {
                name: "first_page"
                color: firstPage.enabled ? AppTheme.textWhite : AppTheme.mutedGrey
            }
        }
        ToolButton {
            id: previousPage
            objectName: "previousPage"
            anchors.verticalCenter: parent.verticalCenter
            enabled: pager.page > 0
            onClicked: pager.page = pager.page - 1
            contentItem: AppIcon {
                name: "chevron_left"
                color: previousPage.enabled ? AppTheme.textWhite : AppTheme.mutedGrey
            }
        }
        ToolButton {
            id: nextPage
            objectName: "nextPage"
            anchors.verticalCenter: parent.verticalCenter
            enabled: pager.page < pager.pageCount - 1
            onClicked: pager.page = pager.page + 1
            contentItem: AppIcon {
                name: "chevron_right"
                color: nextPage.enabled ? AppTheme.textWhite : AppTheme.mutedGrey
            }
        }
        ToolButton {
            id: lastPage
            objectName: "lastPage"
            anchors.verticalCenter: parent.verticalCenter
            visible: table.showFirstLastButtons
            enabled: pager.page < pager.pageCount - 1
            onClicked: pager.page = pager.pageCount - 1
            contentItem: AppIcon {
                name: "last_page"
                color: lastPage.enabled ? AppTheme.textWhite : AppTheme.mutedGrey
            }
        }
    }
}
