#pragma once

#include "login_form_handlers.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

namespace tallyra {

class AuthError;

// The login screen's state: records the enrolment it was opened with, loads the saved credentials for the
// form, greets the user, and answers the form's steps against the auth service. After a sign-in or a
// confirmed sign-up it counts the login and replaces the whole navigation stack by the user's main screen.
class LoginScreenState : public QObject, public LoginFormHandlers {
    Q_OBJECT
    QML_ELEMENT

    // The screen's inputs, fixed when it is created.
    Q_PROPERTY(QString hallTicketNumber MEMBER m_hallTicketNumber NOTIFY inputsChanged)
    Q_PROPERTY(QString name MEMBER m_name NOTIFY inputsChanged)
    Q_PROPERTY(bool isStudent MEMBER m_isStudent NOTIFY inputsChanged)

    // The saved credentials are being read; the form waits for them.
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    // Why reading them failed (empty when it did not).
    Q_PROPERTY(QString loadError READ loadError NOTIFY loadingChanged)
    Q_PROPERTY(QString savedEmail READ savedEmail NOTIFY loadingChanged)
    Q_PROPERTY(QString savedPassword READ savedPassword NOTIFY loadingChanged)

public:
    explicit LoginScreenState(QObject *parent = nullptr);
    ~LoginScreenState() override;

    bool loading() const { return m_loading; }
    QString loadError() const { return m_loadError; }
    QString savedEmail() const { return m_savedEmail; }
    QString savedPassword() const { return m_savedPassword; }

    // Called by the view once it exists: records the inputs, starts loading the saved credentials and
    // greets the user after the view's first frame.
    Q_INVOKABLE void initState(QQuickItem *view);
    // The apps icon of the app bar: the role page, on top of this screen.
    Q_INVOKABLE void openUserRole();

Q_SIGNALS:
    void inputsChanged();
    void loadingChanged();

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
    void _logFeatureUsage(QString feature, QString uid);
    void _openMainScreen();

    QString m_hallTicketNumber;
    QString m_name;
    bool m_isStudent = false;
    bool m_loading = true;
    QString m_loadError;
    QString m_savedEmail;
    QString m_savedPassword;
    bool m_initialised = false;
};

// The sign-up handler's answer to a password the auth service refused as too weak: what it asks for.
QString weakPasswordMessage(const AuthError &error);

} // namespace tallyra
