import QtQuick
import Tallyra
import Tallyra.Account

// Recovery confirmation: the code from the e-mail and the new password, twice.
LoginCard {
    id: card

    active: form.card === LoginFormState.ConfirmRecover

    AppText {
        objectName: "confirmRecoverIntroText"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        role: "headlineMedium"
        wrapMode: Text.Wrap
        text: "The recovery code to set a new password was sent to your email."
    }

    LoginFormField {
        objectName: "recoveryCodeField"
        label: "Recovery Code"
        iconName: "vpn_key"
        text: card.form.recoveryCode
        error: card.form.errors.recoveryCode ?? ""
        onEdited: value => card.form.recoveryCode = value
        onAccepted: card.form.submit()
    }

    LoginFormField {
        objectName: "newPasswordField"
        label: "Password"
        password: true
        iconName: "lock"
        text: card.form.newPassword
        error: card.form.errors.newPassword ?? ""
        onEdited: value => card.form.newPassword = value
        onAccepted: card.form.submit()
    }

    LoginFormField {
        objectName: "newPasswordConfirmationField"
        label: "Confirm Password"
        password: true
        iconName: "lock"
        text: card.form.newPasswordConfirmation
        error: card.form.errors.newPasswordConfirmation ?? ""
        onEdited: value => card.form.newPasswordConfirmation = value
        onAccepted: card.form.submit()
    }

    LoginFormButton {
        objectName: "confirmRecoverSubmitButton"
        anchors.horizontalCenter: parent.horizontalCenter
        text: "SET PASSWORD"
        busy: card.form.busy
        enabled: !card.form.busy
        onClicked: card.form.submit()
    }

    LoginFormTextButton {
        objectName: "confirmRecoverBackButton"
        anchors.horizontalCenter: parent.horizontalCenter
        text: "BACK"
        enabled: !card.form.busy
        onClicked: card.form.back()
    }
}
