import QtQuick
import Tallyra
import Tallyra.Account

// Password recovery: the e-mail to send the recovery code to.
LoginCard {
    id: card

    active: form.card === LoginFormState.Recover

    AppText {
        objectName: "recoverIntroText"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        role: "displaySmall"
        bold: true
        wrapMode: Text.Wrap
        text: "Reset your password here"
    }

    LoginFormField {
        objectName: "recoverEmailField"
        label: "Email"
        email: true
        iconName: "account_circle"
        text: card.form.email
        error: card.form.errors.email ?? ""
        onEdited: value => card.form.email = value
        onAccepted: card.form.submit()
    }

    AppText {
        objectName: "recoverDescriptionText"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        role: "headlineSmall"
        wrapMode: Text.Wrap
        text: "We will send a password recovery code to your email."
    }

    LoginFormButton {
        objectName: "recoverSubmitButton"
        anchors.horizontalCenter: parent.horizontalCenter
        text: "RECOVER"
        busy: card.form.busy
        enabled: !card.form.busy
        onClicked: card.form.submit()
    }

    LoginFormTextButton {
        objectName: "recoverBackButton"
        anchors.horizontalCenter: parent.horizontalCenter
        text: "BACK"
        enabled: !card.form.busy
        onClicked: card.form.back()
    }
}
