import QtQuick
import Tallyra
import Tallyra.Student

// The four ranks in two sections: "College" (department in the college, the college) and "Karvell
// University" (department across the university, the whole university), two boxes spaced around each.
Column {
    id: scopes

    // Four scope ranks, in their fixed order.
    required property var ranks

    spacing: 10

    AppText {
        role: "displaySmall"
        bold: true
        text: "College"
    }
    // Two boxes with equal space around each.
    Row {
        readonly property real gap: Math.max(0, (width - 240) / 4)
        width: scopes.width
        leftPadding: gap
        spacing: 2 * gap

        RankBox {
            objectName: "rankBox0"
            rank: scopes.ranks[0]
        }
        RankBox {
            objectName: "rankBox1"
            rank: scopes.ranks[1]
        }
    }
    AppText {
        role: "displaySmall"
        bold: true
        text: "Karvell University"
    }
    // Two boxes with equal space around each.
    Row {
        readonly property real gap: Math.max(0, (width - 240) / 4)
        width: scopes.width
        leftPadding: gap
        spacing: 2 * gap

        RankBox {
            objectName: "rankBox2"
            rank: scopes.ranks[2]
        }
        RankBox {
            objectName: "rankBox3"
            rank: scopes.ranks[3]
        }
    }
}
