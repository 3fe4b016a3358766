pragma Singleton
import QtQuick

// How much of the window's bottom edge the notice bar covers at the moment (0 while no notice shows),
// for screens that keep their own messages in sight above it. NoticeBar keeps it up to date.
QtObject {
    property real coveredHeight: 0
}
