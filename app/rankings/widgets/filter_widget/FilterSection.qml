pragma ComponentBehavior: Bound
import QtQuick
import Tallyra
import Tallyra.Components
import Tallyra.Rankings

// One level of a filter sheet: its heading and its dropdown, or the placeholder bar while its list is
// empty. A new generation builds a fresh dropdown with nothing chosen.
Column {
    id: section

    property string heading
    property string label
    property string hint
    property var entries: []
    property int generation: 0

    signal chosen(string value)

    width: parent ? parent.width : 360
    spacing: 12

    AppText {
        x: 20
        role: "displaySmall"
        bold: true
        text: section.heading
    }
    Repeater {
        model: section.entries.length > 0 ? [section.generation] : []
        CustomDropdownButton {
            objectName: section.objectName.replace("Section", "Dropdown")
            x: (section.width - width) / 2
            entries: section.entries
            searchable: false
            label: section.label
            hint: section.hint
            onSelected: (value) => section.chosen(value)
        }
    }
    FilterPlaceholderBar {
        objectName: section.objectName.replace("Section", "Placeholder")
        visible: section.entries.length === 0
    }
}
