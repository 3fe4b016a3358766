import QtQuick
import QtQuick.Controls
import Tallyra
import Tallyra.Components
import Tallyra.Info

// What Tallyra is, and the ways on: its introduction, its policies, its web site and its Instagram.
SecondaryPage {
    id: page
    objectName: "aboutPage"
    title: "About Tallyra"
    controller: pageState

    AboutState {
        id: pageState
    }

    component Divider: Rectangle {
        width: parent ? parent.width : 0
        height: 1
        color: AppTheme.mutedGrey
        opacity: 0.5
    }

    // Spreads the items evenly over the page when they are shorter than it.
    readonly property real gap: Math.max(16, (page.bodyHeight - content.implicitHeight) / 11)

    Column {
        id: content
        x: 20
        width: page.width - 40
        topPadding: page.gap
        bottomPadding: page.gap
        spacing: page.gap

        AppText {
            objectName: "aboutIntro"
            width: parent.width
            role: "headlineMedium"
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignJustify
            text: "Tallyra is designed for engineering students and for everyone involved in the academic results at Karvell University. Whether you're a student, faculty member, principal, or parent, Tallyra provides the tools and insights you need to stay informed and engaged with academic performance."
        }

        Divider {}

        AppText {
            role: "displaySmall"
            bold: true
            text: "Key Features:"
        }

        Button {
            id: exploreButton
            objectName: "exploreButton"
            width: parent.width
            padding: 15
            topInset: 0
            bottomInset: 0
            onClicked: pageState.openIntroduction()

            background: AppCard {
                color: AppTheme.cardSurface
                radius: 10
                elevation: 10
            }

            contentItem: Row {
                spacing: 20
                VectorAnimation {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 50
                    height: 50
                    source: AppTheme.asset("assets/animations/BoltAnimation2.json")
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 10
                    AppText {
                        role: "displaySmall"
                        bold: true
                        text: "Explore Tallyra"
                    }
                    AppText {
                        role: "headlineSmall"
                        text: "Features Tallyra has to offer!"
                    }
                }
            }
        }

        Divider {}

        AppText {
            objectName: "aboutAudience"
            width: parent.width
            role: "headlineMedium"
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignJustify
            text: "Whether you're a student tracking your academic growth, a faculty member analyzing class performance, a principal monitoring institutional rankings, or a parent supporting your child's progress, Tallyra is built to provide meaningful insights for everyone."
        }

        Divider {}

        Column {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 10

            CustomButton {
                objectName: "privacyPolicyButton"
                anchors.horizontalCenter: parent.horizontalCenter
                iconFirst: true
                text: "     Privacy Policy     "
                icon.name: "privacy_tip"
                color: AppTheme.amber
                onClicked: pageState.openPrivacyPolicy()
            }
            CustomButton {
                objectName: "termsButton"
                anchors.horizontalCenter: parent.horizontalCenter
                iconFirst: true
                text: "Terms & Conditions"
                icon.name: "warning"
                color: AppTheme.skyBlue
                onClicked: pageState.openTermsAndConditions()
            }
        }

        Divider {}

        Item {
            width: parent.width
            height: Math.max(websiteButton.implicitHeight, instagramButton.implicitHeight)

            CustomButton {
                id: websiteButton
                objectName: "websiteButton"
                anchors.left: parent.left
                iconFirst: true
                text: "Website"
                icon.name: "language"
                color: AppTheme.accentGreen
                onClicked: pageState.openWebsite()
            }

            Button {
                id: instagramButton
                objectName: "instagramButton"
                anchors.right: parent.right
                leftPadding: 20
                rightPadding: 20
                topInset: 0
                bottomInset: 0
                implicitHeight: 40
                onClicked: pageState.openInstagram()

                background: Rectangle {
                    radius: 30
                    color: AppTheme.deepRed
                    border.width: 2
                    border.color: AppTheme.rosePink
                }
                contentItem: Row {
                    spacing: 10
                    Image {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 20
                        height: 20
                        sourceSize.width: 40
                        sourceSize.height: 40
                        source: AppTheme.asset("assets/icons/Instagram logo.svg")
                    }
                    AppText {
                        anchors.verticalCenter: parent.verticalCenter
                        role: "bodyLarge"
                        color: AppTheme.rosePink
                        text: "Instagram"
                    }
                }
            }
        }
    }
}
