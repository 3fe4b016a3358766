#pragma once

#include "login_form_handlers.h"
#include "main/screen_controller.h"

#include <QString>

namespace tallyra {

class AuthError;

// The login screen's state: records the enrolment it was opened with, loads the saved credentials for the
// form, greets the user, and answers the form's steps against the auth service. After a sign-in or a
// confirmed sign-up it counts the login and replaces the whole navigation stack by the user's main screen.
class LoginScreenState : public tallyra::ScreenController, public LoginFormHandlers {
    Q_OBJECT
    QML_ELEMENT

    // The screen's inputs, fixed when it is created.
    Q_PROPERTY(QString hallTicketNumber MEMBER m_hallTicketNumber NOTIFY inputsChanged)
    Q_PROPERTY(QString name MEMBER m_name NOTIFY inputsChanged)
    Q_PROPERTY(bool isStudent MEMBER m_isStudent NOTIFY inputsChanged)

    // While `loading`, the saved credentials are being read and the form waits for them.
    // Why reading them failed (empty when it did not).
    Q_PROPERTY(QString loadError READ loadError NOTIFY credentialsChanged)
    Q_PROPERTY(QString savedEmail READ savedEmail NOTIFY credentialsChanged)
    Q_PROPERTY(QString savedPassword READ savedPassword NOTIFY credentialsChanged)

public:
    explicit LoginScreenState(QObject *parent = nullptr);
    ~LoginScreenState() override;

    QString loadError() const { return m_loadError; }
    QString savedEmail() const { return m_savedEmail; }
    QString savedPassword() const { return m_savedPassword; }

    // The apps icon of the app bar: the role page, on top of this screen.
    Q_INVOKABLE void openUserRole();

Q_SIGNALS:
    void inputsChanged();
    void credentialsChanged();

protected:
    // Records the inputs, starts loading the saved credentials and greets the user after the view's first
    // frame.
    void start() override;

private:
    // The form's steps (LoginFormHandlers).
    QCoro::Task<std::optional<QString>> login(QString email, QString password) override;
    QCoro::Task<std::optional<QString>> signup(QString email, QString password) override;
    QCoro::Task<bool> signupConfirmationRequired(QString email, QString password) override;
    QCoro::Task<std::optional<QString>> confirmSignup(QString code, QString email) override;
    QCoro::Task<std::optional<QString>> resendCode(QString email) override;
    QCoro::Task<std::optional<QString>> recoverPassword(QString email) override;
    QCoro::Task<std::optional<QString>> confirmRecover(QString code, QString email, QString password) override;
    void submitAnimationCompleted() override;

    QCoro::Task<void> _writeEnrolment();
    QCoro::Task<void> _loadSavedCredentials();
    void _saveCredentials(QString email, QString password);
    void _logLogin(const QString &uid, bool onThisComputer);
    void _openMainScreen();

    QString m_hallTicketNumber;
    QString m_name;
    bool m_isStudent = false;
    QString m_loadError;
    QString m_savedEmail;
    QString m_savedPassword;
};

// The sign-up handler's answer to a password the auth service refused as too weak: what it asks for.
QString weakPasswordMessage(const AuthError &error);

} // namespace tallyra
