import QtQuick
import Tallyra
import Tallyra.Account

// Sign-up confirmation: the code from the e-mail, a way to have it sent again.
LoginCard {
    id: card

    active: form.card === LoginFormState.ConfirmSignUp

    AppText {
        objectName: "confirmSignupIntroText"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        role: "headlineMedium"
        wrapMode: Text.Wrap
        text: "A confirmation code was sent to your email. Please enter the code to confirm your account."
    }

    LoginFormField {
        objectName: "confirmationCodeField"
        label: "Confirmation Code"
        iconName: "vpn_key"
        text: card.form.confirmationCode
        error: card.form.errors.confirmationCode ?? ""
        onEdited: value => card.form.confirmationCode = value
        onAccepted: card.form.submit()
    }

    LoginFormTextButton {
        objectName: "resendCodeButton"
        anchors.horizontalCenter: parent.horizontalCenter
        text: "Resend Code"
        textColor: AppTheme.textWhite
        bold: false
        enabled: !card.form.busy
        onClicked: card.form.resendCode()
    }

    LoginFormButton {
        objectName: "confirmSignupSubmitButton"
        anchors.horizontalCenter: parent.horizontalCenter
        text: "CONFIRM"
        busy: card.form.busy
        enabled: !card.form.busy
        onClicked: card.form.submit()
    }

    LoginFormTextButton {
        objectName: "confirmSignupBackButton"
        anchors.horizontalCenter: parent.horizontalCenter
        text: "BACK"
        enabled: !card.form.busy
        onClicked: card.form.back()
    }
}
