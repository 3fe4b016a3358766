pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Qt5Compat.GraphicalEffects
import Tallyra
import Tallyra.Components

// The dropdown field: an outlined field (window width − 100 wide) with a floating label, a hint while
// nothing is chosen and an arrow that turns while the menu is open. Searchable fields take typing and
// narrow the menu to matching entries. A choice sets `selection` and the controller's text, emits
// selected(value) and drops the focus. Malformed entries show DropDownShimmer instead.
// The open menu stays inside the window: at most half its height, below the field or, when there is
// more room there, above it; the list scrolls by wheel, drag, its scroll bar and the arrow keys.
Item {
    id: dropdown

    // The choices: texts, or {value, label} maps.
    property var entries: []
    property bool searchable: false
    // Shown above the field ("Year") and while nothing is chosen ("Select Year").
    property string label
    property string hint
    // Optional: the owner presets and reads the field's text through it.
    property TextEditingController controller: null

    readonly property bool hasSelection: state.hasSelection
    readonly property string selection: state.selection
    readonly property bool menuOpen: menu.opened

    // The selection callback, with the chosen value (empty when the choice was cleared).
    signal selected(string value)

    // Opens or closes the menu (what a tap on the field does).
    function toggleMenu() {
        if (menu.opened)
            menu.close()
        else
            menu.open()
    }
    // Chooses an entry by value, as a tap on its row does.
    function choose(value) {
        state.choose(value)
        menu.close()
        field.focus = false
    }
    // Closes the menu and lets the field go, as Escape does.
    function dismiss() {
        menu.close()
        field.focus = false
    }

    readonly property real labelRise: 10

    implicitWidth: (Window.width > 0 ? Window.width : 360) - 100
    implicitHeight: state.valid ? field.height + labelRise : placeholder.implicitHeight

    CustomDropdownButtonState {
        id: state
        entries: dropdown.entries
        searchable: dropdown.searchable
        controller: dropdown.controller
        onChosen: (value) => dropdown.selected(value)
        onSelectionChanged: field.text = state.selectionLabel
    }

    DropDownShimmer {
        id: placeholder
        objectName: "dropdownPlaceholder"
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        visible: !state.valid
    }

    // A tap on the field's area outside the text and the menu drops the focus.
    MouseArea {
        anchors.fill: parent
        visible: state.valid
        onClicked: field.focus = false
    }

    TextField {
        id: field
        objectName: "dropdownField"
        visible: state.valid
        y: dropdown.labelRise
        width: parent.width
        height: 52
        readOnly: !dropdown.searchable
        text: state.selectionLabel
        color: elidedChoice.visible ? "transparent" : AppTheme.textWhite
        selectionColor: AppTheme.alertRed
        selectedTextColor: AppTheme.textWhite
        horizontalAlignment: TextInput.AlignHCenter
        verticalAlignment: TextInput.AlignVCenter
        font.family: AppTheme.fontFamily
        font.pixelSize: 16
        font.bold: true
        leftPadding: dropdown.searchable ? 44 : 16
        rightPadding: 44
        topPadding: 0
        bottomPadding: 0

        // Held down (not yet released): shows a cut choice whole.
        property bool holding: false

        HoverHandler {
            id: fieldHover
        }

        // Unless it is being typed in, the choice (or the hint) is drawn here, cut with an ellipsis when
        // it is wider than the field (the input itself would show a slice of its middle); hovering or
        // holding a cut choice shows it whole.
        Text {
            id: elidedChoice
            objectName: "dropdownShownText"
            anchors.fill: parent
            anchors.leftMargin: field.leftPadding
            anchors.rightMargin: field.rightPadding
            visible: !(field.activeFocus && !field.readOnly)
            text: field.text.length > 0 ? field.text : dropdown.hint
            color: field.text.length > 0 ? AppTheme.textWhite : AppTheme.mutedGrey
            font: field.font
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }

        WholeTextTip {
            objectName: "dropdownWholeText"
            shownWhen: elidedChoice.visible && elidedChoice.truncated && !menu.opened
                       && (fieldHover.hovered || field.holding)
            text: elidedChoice.text
        }

        cursorDelegate: Rectangle {
            width: 2
            color: AppTheme.amber
            visible: field.activeFocus && !field.readOnly && field.selectionStart === field.selectionEnd
        }

        background: InputDecoration {
            label: dropdown.label
            labelFont: AppTheme.textTheme.font("displaySmall", true)
            focused: field.activeFocus || menu.opened
            enabled: dropdown.enabled
        }

        onTextEdited: {
            state.type(text)
            if (!menu.opened)
                menu.open()
        }
        onPressAndHold: holding = true
        onReleased: {
            holding = false
            if (dropdown.searchable) {
                forceActiveFocus()
                if (!menu.opened)
                    menu.open()
            } else {
                dropdown.toggleMenu()
            }
        }
        onActiveFocusChanged: {
            if (!activeFocus) {
                state.rebuild()
                menu.close()
            }
        }

        Keys.onDownPressed: {
            if (!menu.opened)
                menu.open()
            menuList.currentIndex = Math.min(menuList.count - 1, menuList.currentIndex + 1)
        }
        Keys.onUpPressed: menuList.currentIndex = Math.max(0, menuList.currentIndex - 1)
        Keys.onReturnPressed: {
            if (menu.opened && menuList.currentIndex >= 0)
                dropdown.choose(state.menuEntries[menuList.currentIndex].value)
        }
        Keys.onEscapePressed: dropdown.dismiss()

        AppIcon {
            objectName: "dropdownSearchIcon"
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            visible: dropdown.searchable
            name: "search"
            color: AppTheme.textGrey
        }

        AppIcon {
            objectName: "dropdownArrow"
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            name: menu.opened ? "keyboard_arrow_up" : "keyboard_arrow_down"
            size: 30
            color: AppTheme.accentGreen

            TapHandler {
                onTapped: dropdown.toggleMenu()
            }
        }
    }

    Popup {
        id: menu
        objectName: "dropdownMenu"

        readonly property real gap: 4
        // Kept free between the menu and the window's edges.
        readonly property real edge: 8
        readonly property real windowHeight: dropdown.Window.height > 0 ? dropdown.Window.height : 756
        // Where the field is in the window, taken as the menu opens.
        property real fieldTop: 0
        readonly property real roomBelow: windowHeight - fieldTop - field.height - gap - edge
        readonly property real roomAbove: fieldTop - gap - edge
        readonly property real wantedHeight: Math.min(menuList.contentHeight + topPadding + bottomPadding,
                                                      windowHeight / 2)
        readonly property bool upwards: wantedHeight > roomBelow && roomAbove > roomBelow

        parent: field
        y: upwards ? -gap - height : field.height + gap
        width: field.width
        height: Math.max(0, Math.min(wantedHeight, upwards ? roomAbove : roomBelow))
        padding: 2
        topPadding: 8
        bottomPadding: 8
        // Escape goes to the field, which lets go of the focus as well.
        closePolicy: Popup.CloseOnPressOutsideParent

        onAboutToShow: fieldTop = field.mapToItem(null, 0, 0).y
        onOpened: menuList.currentIndex = state.highlightedIndex

        background: Rectangle {
            radius: 10
            color: AppTheme.deepGreen
            border.width: 2
            border.color: AppTheme.accentGreen

            layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
            layer.effect: DropShadow {
                color: Qt.rgba(AppTheme.accentGreen.r, AppTheme.accentGreen.g, AppTheme.accentGreen.b, 0.45)
                radius: 8
                samples: 17
                verticalOffset: 3
            }
        }

        // The list is reached by id (keys, size, current entry): built at once, not deferred.
        contentItem: ListView { // qmllint disable deferred-property-id
            id: menuList
            objectName: "dropdownMenuList"
            clip: true
            model: state.menuEntries
            boundsBehavior: Flickable.StopAtBounds
            highlightMoveDuration: 0
            ScrollBar.vertical: ScrollBar {
                objectName: "dropdownScrollBar"
                policy: menuList.contentHeight > menuList.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
            }
            onCurrentIndexChanged: if (currentIndex >= 0) positionViewAtIndex(currentIndex, ListView.Contain)

            Connections {
                target: state
                function onMenuChanged() { menuList.currentIndex = state.highlightedIndex }
            }

            delegate: ItemDelegate {
                id: entry
                required property var modelData
                required property int index
                width: ListView.view.width
                height: 44
                highlighted: ListView.isCurrentItem

                background: Rectangle {
                    color: AppTheme.pageBackground
                    Rectangle {
                        anchors.fill: parent
                        color: AppTheme.accentGreen
                        opacity: entry.highlighted ? 0.25 : entry.down ? 0.2 : entry.hovered ? 0.1 : 0
                    }
                }
                // The text is reached by id (its whole-text tip): built at once, not deferred.
                contentItem: Text { // qmllint disable deferred-property-id
                    id: entryText
                    text: entry.modelData.label
                    color: AppTheme.textWhite
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 16
                    font.bold: true

                    HoverHandler {
                        id: entryHover
                    }
                    WholeTextTip {
                        shownWhen: entryText.truncated && (entryHover.hovered || entry.pressed)
                        text: entryText.text
                    }
                }
                onClicked: dropdown.choose(entry.modelData.value)
            }
        }
    }
}
