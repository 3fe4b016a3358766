#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

namespace tallyra {

class LoginFormHandlers;

// The login form's state: which card is shown, what the fields hold, the errors under the fields, and the
// note (error or success) under the card. It validates each card before asking its handler and moves
// between the cards: sign-in ⇄ sign-up, sign-in → recovery → recovery confirmation → sign-in, and
// sign-up → sign-up confirmation. The view (LoginForm.qml) draws the card and binds the fields.
class LoginFormState : public QObject {
    Q_OBJECT
    QML_ELEMENT

    // The screen's handlers: a QObject that also implements LoginFormHandlers.
    Q_PROPERTY(QObject *handlers READ handlers WRITE setHandlers NOTIFY handlersChanged)
    Q_PROPERTY(tallyra::LoginFormState::Card card READ card NOTIFY cardChanged)

    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY fieldsChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY fieldsChanged)
    Q_PROPERTY(QString confirmPassword READ confirmPassword WRITE setConfirmPassword NOTIFY fieldsChanged)
    Q_PROPERTY(QString confirmationCode READ confirmationCode WRITE setConfirmationCode NOTIFY fieldsChanged)
    Q_PROPERTY(QString recoveryCode READ recoveryCode WRITE setRecoveryCode NOTIFY fieldsChanged)
    Q_PROPERTY(QString newPassword READ newPassword WRITE setNewPassword NOTIFY fieldsChanged)
    Q_PROPERTY(QString newPasswordConfirmation READ newPasswordConfirmation WRITE setNewPasswordConfirmation NOTIFY
                   fieldsChanged)

    // The error under each field of the current card, by field name ("email", "password",
    // "confirmPassword", "confirmationCode", "recoveryCode", "newPassword", "newPasswordConfirmation");
    // shown once the card was submitted, then kept current while the user types.
    Q_PROPERTY(QVariantMap errors READ errors NOTIFY errorsChanged)
    // A handler is running: the card's buttons wait.
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    // What the last handler answered: its error text, or the form's success note.
    Q_PROPERTY(QString errorNote READ errorNote NOTIFY notesChanged)
    Q_PROPERTY(QString successNote READ successNote NOTIFY notesChanged)
    // Set after a successful sign-in: the view plays its closing animation and then calls
    // closingAnimationFinished().
    Q_PROPERTY(bool closing READ closing NOTIFY closingChanged)

public:
    enum class Card { SignIn, SignUp, Recover, ConfirmSignUp, ConfirmRecover };
    Q_ENUM(Card)

    explicit LoginFormState(QObject *parent = nullptr);
    ~LoginFormState() override;

    QObject *handlers() const { return m_handlersObject; }
    void setHandlers(QObject *handlers);
    Card card() const { return m_card; }

    QString email() const { return m_email; }
    QString password() const { return m_password; }
    QString confirmPassword() const { return m_confirmPassword; }
    QString confirmationCode() const { return m_confirmationCode; }
    QString recoveryCode() const { return m_recoveryCode; }
    QString newPassword() const { return m_newPassword; }
    QString newPasswordConfirmation() const { return m_newPasswordConfirmation; }
    void setEmail(const QString &value) { setField(m_email, value); }
    void setPassword(const QString &value) { setField(m_password, value); }
    void setConfirmPassword(const QString &value) { setField(m_confirmPassword, value); }
    void setConfirmationCode(const QString &value) { setField(m_confirmationCode, value); }
    void setRecoveryCode(const QString &value) { setField(m_recoveryCode, value); }
    void setNewPassword(const QString &value) { setField(m_newPassword, value); }
    void setNewPasswordConfirmation(const QString &value) { setField(m_newPasswordConfirmation, value); }

    QVariantMap errors() const { return m_errors; }
    bool busy() const { return m_busy; }
    QString errorNote() const { return m_errorNote; }
    QString successNote() const { return m_successNote; }
    bool closing() const { return m_closing; }

    // The saved credentials, put into the sign-in fields when the form opens.
    Q_INVOKABLE void prefill(const QString &email, const QString &password);
    // The card's main button: LOGIN, SIGNUP, RECOVER, CONFIRM or SET PASSWORD.
    Q_INVOKABLE void submit();
    // The sign-in card's second button: sign-in ⇄ sign-up.
    Q_INVOKABLE void switchAuthMode();
    // "Forgot Password?".
    Q_INVOKABLE void openRecovery();
    // "BACK" on the recovery and confirmation cards.
    Q_INVOKABLE void back();
    // "Resend Code" on the sign-up confirmation card.
    Q_INVOKABLE void resendCode();
    Q_INVOKABLE void closingAnimationFinished();

Q_SIGNALS:
    void handlersChanged();
    void cardChanged();
    void fieldsChanged();
    void errorsChanged();
    void busyChanged();
    void notesChanged();
    void closingChanged();

private:
    void setField(QString &field, const QString &value);
    void setCard(Card card);
    void setBusy(bool busy);
    void setNotes(const QString &error, const QString &success);
    // Validates the current card's fields; true when every one passes.
    bool validate();
    LoginFormHandlers *handlerInterface() const;
    QCoro::Task<void> _submit(Card card);
    QCoro::Task<void> _resendCode();

    QPointer<QObject> m_handlersObject;
    Card m_card = Card::SignIn;
    QString m_email, m_password, m_confirmPassword;
    QString m_confirmationCode, m_recoveryCode, m_newPassword, m_newPasswordConfirmation;
    QVariantMap m_errors;
    bool m_validating = false; // the current card was submitted: errors follow the typing
    bool m_busy = false;
    QString m_errorNote, m_successNote;
    bool m_closing = false;
    bool m_submitCompleted = false;
};

} // namespace tallyra
