pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Tallyra
import Tallyra.Account

// Last introduction page: what each kind of user may do ("User Login Types").
Rectangle {
    id: page
    objectName: "featuresTable"
    color: AppTheme.pageBackground

    // Column widths in the proportions of a large and two small columns.
    readonly property var columnWeights: [1.2, 0.67, 0.67]
    readonly property real horizontalMargin: 12
    readonly property real columnSpacing: 12

    FeaturesTableData {
        id: tableData
    }

    AppCard {
        id: card
        objectName: "featuresTableCard"
        anchors.fill: parent
        anchors.leftMargin: 20
        anchors.rightMargin: 20
        anchors.topMargin: 130
        anchors.bottomMargin: 130
        color: AppTheme.cardSurface
        radius: 30
        elevation: 0
        clip: true

        Column {
            id: table
            anchors.left: parent.left
            anchors.right: parent.right

            readonly property real cellsWidth: width - 2 * page.horizontalMargin - 2 * page.columnSpacing
            function columnWidth(column) {
                return cellsWidth * page.columnWeights[column] / page.columnWeights.reduce((a, b) => a + b, 0)
            }
            function columnX(column) {
                let x = page.horizontalMargin
                for (let i = 0; i < column; ++i)
                    x += columnWidth(i) + page.columnSpacing
                return x
            }

            // Header of the table.
            Item {
                width: parent.width
                height: Math.max(64, header.implicitHeight + 16)

                AppText {
                    id: header
                    objectName: "featuresTableHeader"
                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, parent.width - 32)
                    role: "displayLarge"
                    bold: true
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    text: "User Login Types"
                }
            }

            // Column labels, each with its hover text.
            Item {
                width: parent.width
                height: 56

                Repeater {
                    model: [
                        { label: "Features", hint: "Tallyra App Features", name: "featuresColumn" },
                        { label: "Student", hint: "User Type : Student", name: "studentColumn" },
                        { label: "Other", hint: "User Type : Non Student", name: "otherColumn" }
                    ]

                    AppText {
                        required property var modelData
                        required property int index
                        objectName: modelData.name
                        x: table.columnX(index)
                        width: table.columnWidth(index)
                        height: parent.height
                        role: "headlineSmall"
                        bold: true
                        horizontalAlignment: Text.AlignHCenter
                        elide: Text.ElideRight
                        text: modelData.label
                        readonly property string hoverText: modelData.hint

                        HoverHandler {
                            id: hover
                        }
                        ToolTip.visible: hover.hovered
                        ToolTip.delay: 500
                        ToolTip.text: hoverText
                    }
                }

                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    color: AppTheme.mutedGrey
                }
            }

            Repeater {
                model: tableData

                Item {
                    id: row
                    objectName: "featureRow" + index
                    required property int index
                    required property string feature
                    required property string student
                    required property string nonStudent

                    width: table.width
                    // Rows as tall as their content needs, at least the usual 48.
                    height: Math.max(48, featureName.implicitHeight + 16)

                    AppText {
                        id: featureName
                        objectName: "featureName"
                        x: table.columnX(0)
                        width: table.columnWidth(0)
                        anchors.verticalCenter: parent.verticalCenter
                        role: "bodyMedium"
                        bold: true
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignHCenter
                        text: row.feature
                    }

                    Repeater {
                        model: [row.student, row.nonStudent]

                        Item {
                            id: markCell
                            required property string modelData
                            required property int index
                            x: table.columnX(index + 1)
                            width: table.columnWidth(index + 1)
                            height: row.height

                            Image {
                                objectName: markCell.index === 0 ? "studentMark" : "nonStudentMark"
                                anchors.centerIn: parent
                                width: 24
                                height: 24
                                sourceSize.width: 24
                                sourceSize.height: 24
                                source: AppTheme.asset(markCell.modelData)
                                readonly property string markPath: markCell.modelData
                            }
                        }
                    }

                    Rectangle {
                        visible: row.index < tableData.rowCount() - 1
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: 1
                        color: AppTheme.mutedGrey
                    }
                }
            }
        }
    }
}
