import QtQuick
import Qt.labs.lottieqt
import Tallyra

// The lightning-bolt mark, until the session check decides where the app starts.
Item {
    id: splash
    objectName: "splashScreen"

    SplashScreenState {
        id: state
    }

    LottieAnimation {
        objectName: "splashAnimation"
        anchors.centerIn: parent
        width: 200
        height: 200
        source: "qrc:/qt/qml/Tallyra/assets/animations/BoltAnimation2.json"
        loops: LottieAnimation.Infinite
        autoPlay: true
    }

    Component.onCompleted: state.initState(splash)
}
