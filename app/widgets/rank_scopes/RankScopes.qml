import QtQuick
import Tallyra
import Tallyra.Student

// The four ranks in two sections: "College" (department in the college, the college) and "Karvell
// University" (department across the university, the whole university), two boxes spaced around each.
Column {
    id: scopes

    // Four scope ranks, in their fixed order.
    required property var ranks

    component Heading: AppText {
        role: "displaySmall"
        bold: true
    }

    // Two boxes with equal space around each.
    component BoxRow: Row {
        id: row
        property var left
        property var right
        property string leftName
        property string rightName
        readonly property real gap: Math.max(0, (width - 240) / 4)
        leftPadding: gap
        spacing: 2 * gap

        RankBox {
            objectName: row.leftName
            rank: row.left
        }
        RankBox {
            objectName: row.rightName
            rank: row.right
        }
    }

    spacing: 10

    Heading {
        text: "College"
    }
    BoxRow {
        width: scopes.width
        left: scopes.ranks[0]
        right: scopes.ranks[1]
        leftName: "rankBox0"
        rightName: "rankBox1"
    }
    Heading {
        text: "Karvell University"
    }
    BoxRow {
        width: scopes.width
        left: scopes.ranks[2]
        right: scopes.ranks[3]
        leftName: "rankBox2"
        rightName: "rankBox3"
    }
}
