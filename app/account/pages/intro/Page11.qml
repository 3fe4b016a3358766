import QtQuick
import QtQuick.Controls
import Tallyra
import Tallyra.Account

// "Intended Users": who the app is for, as a timeline, with the batches the data covers.
Page {
    id: page
    objectName: "page11"

    // Whether the pager is on this page: its animations play from their start each time it becomes
    // the current one (a page shown on its own plays at once).
    property bool current: true

    background: Rectangle { color: AppTheme.pageBackground }
    header: IntroPageAppBar { title: "Intended Users" }

    Page11State {
        id: pageState
        objectName: "page11State"
    }

    Flickable {
        id: list
        objectName: "page11List"
        anchors.fill: parent
        contentHeight: timeline.height + 2 * 50
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: timeline
            x: 50
            y: 50
            width: list.width - 2 * 50

            TypewriterText {
                objectName: "page11Question"
                playing: page.current
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                fullText: "Who can benefit from this app?"
            }

            ExclusiveFor {
                objectName: "exclusiveFor1"
                width: parent.width
                first: true
                suited: true
                last: false

                IntroSpanText {
                    width: parent.width
                    role: "headlineSmall"
                    horizontalAlignment: Text.AlignHCenter
                    spans: [
                        { text: "Non-Autonomous", color: AppTheme.accentGreen },
                        { text: " Engineering colleges affiliated with " },
                        { text: "Karvell University", color: AppTheme.accentGreen }
                    ]
                }
            }

            ExclusiveFor {
                objectName: "exclusiveFor2"
                width: parent.width
                suited: true

                IntroSpanText {
                    objectName: "batchesLine"
                    width: parent.width
                    role: "headlineSmall"
                    spans: [
                        { text: "B.E. Batches Included" },
                        { text: pageState.batchesText, color: AppTheme.accentGreen }
                    ]
                }
            }

            ExclusiveFor {
                objectName: "exclusiveFor3"
                width: parent.width
                suited: true

                IntroSpanText {
                    width: parent.width
                    role: "headlineSmall"
                    spans: [{ text: "Users of Tallyra:", color: AppTheme.accentGreen }, ...bulletSpans(
                        [" B.E. students ", " Parents ", " Faculty members ", " HoDs ", " College Principals "],
                        AppTheme.accentGreen)]
                }
            }

            ExclusiveFor {
                objectName: "exclusiveFor4"
                width: parent.width
                suited: false

                IntroSpanText {
                    width: parent.width
                    role: "headlineSmall"
                    color: AppTheme.alertRed
                    spans: [{ text: "Some semesters' data missing in batches :" }, ...bulletSpans(
                        [" 2020-2024 ", " 2021-2025 ", " 2022-2026 "])]
                }
            }

            ExclusiveFor {
                objectName: "exclusiveFor5"
                width: parent.width
                suited: false
                last: true

                AppText {
                    width: parent.width
                    role: "headlineSmall"
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                    color: AppTheme.alertRed
                    text: "Autonomous Engineering Colleges"
                }
            }
        }
    }

}
