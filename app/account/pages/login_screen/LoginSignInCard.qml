import QtQuick
import Tallyra
import Tallyra.Account

// Sign-in and sign-up: e-mail and password (and, for sign-up, its confirmation), "Forgot Password?",
// the submit button and the button that switches between the two modes.
LoginCard {
    id: card

    readonly property bool signUp: form.card === LoginFormState.SignUp

    active: form.card === LoginFormState.SignIn || form.card === LoginFormState.SignUp

    LoginFormField {
        objectName: "loginEmailField"
        label: "Email"
        email: true
        iconName: "account_circle"
        text: card.form.email
        error: card.form.errors.email ?? ""
        onEdited: value => card.form.email = value
        onAccepted: card.form.submit()
    }

    LoginFormField {
        objectName: "loginPasswordField"
        label: "Password"
        password: true
        iconName: "lock"
        text: card.form.password
        error: card.form.errors.password ?? ""
        onEdited: value => card.form.password = value
        onAccepted: card.form.submit()
    }

    LoginFormField {
        objectName: "loginConfirmPasswordField"
        visible: card.signUp
        label: "Confirm Password"
        password: true
        iconName: "lock"
        text: card.form.confirmPassword
        error: card.form.errors.confirmPassword ?? ""
        onEdited: value => card.form.confirmPassword = value
        onAccepted: card.form.submit()
    }

    LoginFormTextButton {
        objectName: "loginForgotPasswordButton"
        anchors.horizontalCenter: parent.horizontalCenter
        visible: !card.signUp
        text: "Forgot Password?"
        textColor: AppTheme.textWhite
        bold: false
        enabled: !card.form.busy
        onClicked: card.form.openRecovery()
    }

    LoginFormButton {
        objectName: "loginSubmitButton"
        anchors.horizontalCenter: parent.horizontalCenter
        text: card.signUp ? "SIGNUP" : "LOGIN"
        busy: card.form.busy
        enabled: !card.form.busy
        onClicked: card.form.submit()
    }

    LoginFormTextButton {
        objectName: "loginSwitchModeButton"
        anchors.horizontalCenter: parent.horizontalCenter
        text: card.signUp ? "LOGIN" : "SIGNUP"
        enabled: !card.form.busy
        onClicked: card.form.switchAuthMode()
    }
}
