import QtQuick
import Tallyra
import Tallyra.Components

// The app bar of a main screen's tab: card surface, the small bolt at the leading edge, a centred bold
// title and no back button.
AppBar {
    id: bar

    property string pageTitle

    color: AppTheme.cardSurface

    leading: Item {
        width: 48
        height: 48

        VectorAnimation {
            objectName: "appBarBolt"
            anchors.centerIn: parent
            width: 10
            height: 10
            source: AppTheme.asset("assets/animations/BoltAnimation2.json")
        }
    }

    centerContent: AppText {
        objectName: "pageTitle"
        role: "displayMedium"
        bold: true
        text: bar.pageTitle
    }
}
