import QtQuick
import Tallyra
import Tallyra.Components

// Stands in for the calculators' dropdown until the semester count came: a bar with round ends on slate,
// swept by a text-grey highlight.
Shimmer {
    objectName: "choicesPlaceholder"
    width: parent ? parent.width : 280
    height: 45
    radius: height / 2
    baseColor: AppTheme.slate
    highlightColor: AppTheme.textGrey
}
