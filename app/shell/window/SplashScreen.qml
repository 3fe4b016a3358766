import QtQuick
import Tallyra
import Tallyra.Components
import Tallyra.Shell

// The lightning-bolt mark, until the session check decides where the app starts.
Item {
    id: splash
    objectName: "splashScreen"

    SplashScreenState {}

    // Drawn at 200 × 200, stretched to fill, playing without end.
    VectorAnimation {
        objectName: "splashAnimation"
        anchors.centerIn: parent
        width: 200
        height: 200
        source: AppTheme.asset("assets/animations/BoltAnimation2.json")
    }
}
