import QtQuick

// A row with the same space before, between and after its children, which keep their own widths.
Row {
    id: row

    readonly property real gap: {
        let used = 0
        for (let i = 0; i < children.length; ++i)
            used += children[i].width
        return Math.max(0, (width - used) / (children.length + 1))
    }

    leftPadding: gap
    spacing: gap
}
