#include "login_form_state.h"

#include "login_form_handlers.h"
#include "login_form_rules.h"

using namespace Qt::Literals::StringLiterals;

namespace tallyra {

LoginFormState::LoginFormState(QObject *parent) : QObject(parent) {}

LoginFormState::~LoginFormState() = default;

void LoginFormState::setHandlers(QObject *handlers)
{
    if (m_handlersObject == handlers)
        return;
    m_handlersObject = handlers;
    Q_EMIT handlersChanged();
}

LoginFormHandlers *LoginFormState::handlerInterface() const
{
    return dynamic_cast<LoginFormHandlers *>(m_handlersObject.data());
}

void LoginFormState::setField(QString &field, const QString &value)
{
    if (field == value)
        return;
    field = value;
    Q_EMIT fieldsChanged();
    if (m_validating)
        validate();
}

void LoginFormState::setCard(Card card)
{
    if (m_card == card)
        return;
    m_card = card;
    m_validating = false;
    if (!m_errors.isEmpty()) {
        m_errors.clear();
        Q_EMIT errorsChanged();
    }
    // A confirmation card always starts with empty fields of its own.
    if (card == Card::ConfirmSignUp) {
        m_confirmationCode.clear();
        Q_EMIT fieldsChanged();
    } else if (card == Card::ConfirmRecover) {
        m_recoveryCode.clear();
        m_newPassword.clear();
        m_newPasswordConfirmation.clear();
        Q_EMIT fieldsChanged();
    }
    Q_EMIT cardChanged();
}

void LoginFormState::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

void LoginFormState::setNotes(const QString &error, const QString &success)
{
    if (m_errorNote == error && m_successNote == success)
        return;
    m_errorNote = error;
    m_successNote = success;
    Q_EMIT notesChanged();
}

bool LoginFormState::validate()
{
    using namespace login_form;
    QVariantMap errors;
    const auto check = [&errors](const QString &field, const std::optional<QString> &error) {
        if (error)
            errors.insert(field, *error);
    };
    switch (m_card) {
    case Card::SignIn:
        check(u"email"_s, validateEmail(m_email));
        check(u"password"_s, validatePassword(m_password));
        break;
    case Card::SignUp:
        check(u"email"_s, validateEmail(m_email));
        check(u"password"_s, validatePassword(m_password));
        check(u"confirmPassword"_s, validatePasswordConfirmation(m_password, m_confirmPassword));
        break;
    case Card::Recover:
        check(u"email"_s, validateEmail(m_email));
        break;
    case Card::ConfirmSignUp:
        check(u"confirmationCode"_s, validateConfirmationCode(m_confirmationCode));
        break;
    case Card::ConfirmRecover:
        check(u"recoveryCode"_s, validateRecoveryCode(m_recoveryCode));
        check(u"newPassword"_s, validatePassword(m_newPassword));
        check(u"newPasswordConfirmation"_s, validatePasswordConfirmation(m_newPassword, m_newPasswordConfirmation));
        break;
    }
    if (errors != m_errors) {
        m_errors = errors;
        Q_EMIT errorsChanged();
    }
    return errors.isEmpty();
}

void LoginFormState::prefill(const QString &email, const QString &password)
{
    m_email = email;
    m_password = password;
    Q_EMIT fieldsChanged();
}

void LoginFormState::submit()
{
    if (m_busy || m_closing)
        return;
    setNotes({}, {});
    m_validating = true;
    if (!validate())
        return;
    _submit(m_card);
}

void LoginFormState::switchAuthMode()
{
    if (m_busy || m_closing)
        return;
    if (m_card != Card::SignIn && m_card != Card::SignUp)
        return;
    setNotes({}, {});
    setCard(m_card == Card::SignIn ? Card::SignUp : Card::SignIn);
}

void LoginFormState::openRecovery()
{
    if (m_busy || m_closing || (m_card != Card::SignIn && m_card != Card::SignUp))
        return;
    setNotes({}, {});
    setCard(Card::Recover);
}

void LoginFormState::back()
{
    if (m_busy || m_closing)
        return;
    switch (m_card) {
    case Card::Recover:
    case Card::ConfirmSignUp:
        setNotes({}, {});
        setCard(Card::SignIn);
        break;
    case Card::ConfirmRecover:
        setNotes({}, {});
        setCard(Card::Recover);
        break;
    case Card::SignIn:
    case Card::SignUp:
        break;
    }
}

void LoginFormState::resendCode()
{
    if (m_busy || m_closing || m_card != Card::ConfirmSignUp)
        return;
    setNotes({}, {});
    _resendCode();
}

void LoginFormState::closingAnimationFinished()
{
    if (!m_closing || m_submitCompleted)
        return;
    m_submitCompleted = true;
    if (LoginFormHandlers *handlers = handlerInterface())
        handlers->submitAnimationCompleted();
}

QCoro::Task<void> LoginFormState::_submit(Card card)
{
    LoginFormHandlers *handlers = handlerInterface();
    if (!handlers)
        co_return;
    QPointer<LoginFormState> self(this);
    // The handler may outlive neither the form nor itself; both are checked after every step.
    QPointer<QObject> handlersObject = m_handlersObject;
    setBusy(true);
    std::optional<QString> error;
    const QString email = m_email;
    switch (card) {
    case Card::SignIn:
        error = co_await handlers->login(email, m_password);
        break;
    case Card::SignUp: {
        const QString password = m_password;
        error = co_await handlers->signup(email, password);
        if (!error && self && handlersObject) {
            const bool confirmationRequired = co_await handlers->signupConfirmationRequired(email, password);
            if (!self)
                co_return;
            setBusy(false);
            setCard(confirmationRequired ? Card::ConfirmSignUp : Card::SignIn);
            co_return;
        }
        break;
    }
    case Card::Recover:
        error = co_await handlers->recoverPassword(email);
        break;
    case Card::ConfirmSignUp:
        error = co_await handlers->confirmSignup(m_confirmationCode, email);
        break;
    case Card::ConfirmRecover:
        error = co_await handlers->confirmRecover(m_recoveryCode, email, m_newPassword);
        break;
    }
    if (!self)
        co_return;
    setBusy(false);
    if (error) {
        setNotes(*error, {});
        co_return;
    }
    switch (card) {
    case Card::SignIn:
        m_closing = true;
        Q_EMIT closingChanged();
        break;
    case Card::SignUp:
        break;
    case Card::Recover:
        setNotes({}, login_form::text::recoverySent);
        setCard(Card::ConfirmRecover);
        break;
    case Card::ConfirmSignUp:
        setNotes({}, login_form::text::accountConfirmed);
        break;
    case Card::ConfirmRecover:
        setNotes({}, login_form::text::passwordRecovered);
        setCard(Card::SignIn);
        break;
    }
}

QCoro::Task<void> LoginFormState::_resendCode()
{
    LoginFormHandlers *handlers = handlerInterface();
    if (!handlers)
        co_return;
    QPointer<LoginFormState> self(this);
    setBusy(true);
    const std::optional<QString> error = co_await handlers->resendCode(m_email);
    if (!self)
        co_return;
    setBusy(false);
    if (error)
        setNotes(*error, {});
    else
        setNotes({}, login_form::text::codeResent);
}

} // namespace tallyra
