#include "login_screen_state.h"

#include "backend/app_backend.h"
#include "backend/auth_client.h"
#include "config/theme/app_theme.h"
#include "core/run_detached.h"
#include "main/after_first_frame.h"
#include "main/app_services.h"
#include "main/navigator.h"
#include "main/notice_queue.h"
#include "state/preference_keys.h"
#include "state/preferences_store.h"
#include "state/secure_store.h"
#include "state/usage_logging.h"

#include <QColor>
#include <QDebug>
#include <QPointer>
#include <QQuickItem>

using namespace Qt::Literals::StringLiterals;

namespace tallyra {

namespace {

// The plain snack bars of the account flows: white text on Material green or red, for 5 seconds.
constexpr int snackBarMs = 5000;
constexpr int welcomeMs = 3000;

// The queue is held weakly: a handler may finish after its window has gone.
void showGreenSnackBar(const QPointer<NoticeQueue> &notices, const QString &text)
{
    if (notices)
        notices->showText(text, AppTheme::materialGreen(), snackBarMs);
}

void showRedSnackBar(const QPointer<NoticeQueue> &notices, const QString &text)
{
    if (notices)
        notices->showText(text, AppTheme::materialRed(), snackBarMs);
}

} // namespace

QString weakPasswordMessage(const AuthError &error)
{
    const QStringList reasons = error.weakPasswordReasons();
    const bool onlyLength = reasons.isEmpty() || (reasons.size() == 1 && reasons.first() == u"length"_s);
    if (const std::optional<int> minimum = error.minimumPasswordLength(); minimum && onlyLength)
        return u"Your password is too short. Please use at least %1 characters."_s.arg(*minimum);
    // Other refusals (character classes, a leaked password) are worded by the service itself.
    QString reason = error.message().trimmed();
    if (reason.isEmpty())
        reason = u"please choose a longer password."_s;
    return u"Your password is too weak: "_s + reason;
}

LoginScreenState::LoginScreenState(QObject *parent) : ScreenController(parent)
{
    // The form waits for the saved credentials from the start.
    beginLoading();
}

LoginScreenState::~LoginScreenState() = default;

void LoginScreenState::start()
{
    runDetached(_writeEnrolment());
    runDetached(_loadSavedCredentials());
    if (QQuickItem *item = view()) {
        runAfterFirstFrame(item, this, [this] {
            notices().showNotice(NoticeQueue::Welcome, u"Welcome To Tallyra"_s, m_name, welcomeMs);
        });
    }
}

void LoginScreenState::openUserRole()
{
    navigator().push(destination::userRole());
}

QCoro::Task<void> LoginScreenState::_writeEnrolment()
{
    // Nobody waits for these: only the splash screen of a later launch reads them. They are written in
    // this order, one after the other.
    const QString htno = m_hallTicketNumber;
    const QString name = m_name;
    const bool isStudent = m_isStudent;
    PreferencesStore store = co_await PreferencesStore::open(plugins());
    co_await store.setString(prefs::hallTicketNumber, htno);
    co_await store.setString(prefs::name, name);
    co_await store.setBool(prefs::isStudent, isStudent);
}

QCoro::Task<void> LoginScreenState::_loadSavedCredentials()
{
    QPointer<LoginScreenState> self(this);
    QString email, password;
    const std::optional<Failure> failure = co_await run(
        [](PluginRegistry &plugins, QString &email, QString &password) -> QCoro::Task<void> {
            const PreferencesStore store = co_await PreferencesStore::open(plugins);
            email = store.getString(prefs::loginEmail).value_or(QString());
            // An unreadable credential store counts as no saved password: the user types it instead.
            password = (co_await secure_store::readPassword(plugins)).value_or(QString());
        }(plugins(), email, password),
        u"Error loading the saved credentials: "_s);
    if (!self)
        co_return;
    m_savedEmail = email;
    m_savedPassword = password;
    m_loadError = failure ? failure->text : QString();
    Q_EMIT credentialsChanged();
    endLoading();
}

void LoginScreenState::_saveCredentials(QString email, QString password)
{
    runDetached([](PluginRegistry &plugins, QString email) -> QCoro::Task<void> {
        PreferencesStore store = co_await PreferencesStore::open(plugins);
        co_await store.setString(prefs::loginEmail, email);
    }(plugins(), std::move(email)));
    runDetached([](PluginRegistry &plugins, QString password) -> QCoro::Task<void> {
        co_await secure_store::savePassword(plugins, password);
    }(plugins(), std::move(password)));
}

void LoginScreenState::_logLogin(const QString &uid, bool onThisComputer)
{
    logFeatureUsage(m_hallTicketNumber, uid, m_isStudent, usage::feature::login);
    logFeatureUsage(m_hallTicketNumber, uid, m_isStudent, usage::feature::appLaunch);
    if (onThisComputer)
        logFeatureUsage(m_hallTicketNumber, uid, m_isStudent, usage::feature::macos);
}

void LoginScreenState::_openMainScreen()
{
    if (m_isStudent)
        navigator().replaceAll(destination::studentMainScreen(m_hallTicketNumber, m_name));
    else
        navigator().replaceAll(destination::otherMainScreen());
}

QCoro::Task<std::optional<QString>> LoginScreenState::login(QString email, QString password)
{
    // Kept even when the attempt fails, so the next visit starts from what was typed.
    _saveCredentials(email, password);
    const std::shared_ptr<AppBackend> backend = services()->sharedBackend();
    const std::optional<Failure> failure =
        co_await run(backend->auth().signInWithPassword(email, password), u"Error signing in: "_s);
    if (!failure)
        co_return std::nullopt;
    // Only an answer of the service can say the credentials are wrong. No answer, a busy or failing service
    // is no verdict on them, and the user should try again rather than retype a right password.
    if (failure->backend && failure->backend->isTransient())
        co_return u"Something went wrong. Please try again later."_s;
    co_return u"Invalid email or password. Please check your credentials and try again."_s;
}

void LoginScreenState::submitAnimationCompleted()
{
    // Each "signed in" while this screen exists (the current state arrives first) counts the login and
    // opens the main screen. The subscription ends with the screen.
    backend().auth().onAuthStateChange(this, [this](const AuthState &state) {
        if (state.event != AuthChangeEvent::SignedIn)
            return;
        const std::optional<User> user = backend().auth().currentUser();
        const QString uid = user ? user->id : (state.session ? state.session->user.id : QString());
        _logLogin(uid, true);
        _openMainScreen();
    });
}

QCoro::Task<std::optional<QString>> LoginScreenState::signup(QString email, QString password)
{
    if (!email.isEmpty() && !password.isEmpty())
        _saveCredentials(email, password);
    const QString failed = u"Something went wrong during sign-up. Please try again later."_s;
    const QString alreadyRegistered = u"This email is already registered. Please log in instead."_s;
    const std::shared_ptr<AppBackend> backend = services()->sharedBackend();
    SignUpResult result;
    if (const std::optional<Failure> failure =
            co_await run(backend->auth().signUp(email, password), u"Error signing up: "_s, &result)) {
        if (!failure->auth)
            co_return u"Something went wrong. Please try again later."_s;
        if (failure->auth->isAlreadyRegistered())
            co_return alreadyRegistered;
        // The form lets 3 characters through; the service asks for more. Say what it asks for, or the
        // user would retry "later" for ever.
        if (failure->auth->isWeakPassword())
            co_return weakPasswordMessage(*failure->auth);
        co_return failed;
    }
    if (!result.user)
        co_return failed;
    if (result.user->identities.isEmpty())
        co_return alreadyRegistered;
    co_return std::nullopt;
}

QCoro::Task<bool> LoginScreenState::signupConfirmationRequired(QString email, QString)
{
    showGreenSnackBar(&notices(), u"A verification email has been sent to "_s + email
                                      + u". Please verify your email before logging in."_s);
    co_return true;
}

QCoro::Task<std::optional<QString>> LoginScreenState::confirmSignup(QString code, QString email)
{
    QPointer<LoginScreenState> self(this);
    const QPointer<NoticeQueue> notices(&this->notices());
    const std::shared_ptr<AppBackend> backend = services()->sharedBackend();
    if (const std::optional<Failure> failure = co_await run(backend->auth().verifyOtp(email, code, OtpType::SignUp),
                                                            u"Error confirming the sign-up: "_s)) {
        // The service words a wrong, used or expired code as "Token has expired or is invalid".
        const bool invalidCode =
            (failure->auth && failure->auth->isInvalidOrExpiredCode()) || failure->text.contains(u"Invalid token"_s);
        if (invalidCode) {
            showRedSnackBar(notices, u"The verification code is invalid or has expired. Please request a new code."_s);
            co_return u"Invalid or expired token. Please request a new code."_s;
        }
        co_return u"An error occurred"_s;
    }
    const std::optional<User> user = backend->auth().currentUser();
    if (!user || !user->isEmailConfirmed())
        co_return u"Email confirmation failed. Please try again."_s;
    if (self) {
        self->_logLogin(user->id, false);
        self->_openMainScreen();
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> LoginScreenState::resendCode(QString email)
{
    if (email.isEmpty())
        co_return u"Email is required to resend the verification code."_s;
    const QPointer<NoticeQueue> notices(&this->notices());
    const std::shared_ptr<AppBackend> backend = services()->sharedBackend();
    if (co_await run(backend->auth().resendSignUpCode(email), u"Error resending the code: "_s))
        co_return u"An error occurred while resending the verification email"_s;
    showGreenSnackBar(notices,
                      u"A new verification email has been sent to "_s + email + u". Please check your inbox."_s);
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> LoginScreenState::recoverPassword(QString email)
{
    const QPointer<NoticeQueue> notices(&this->notices());
    const std::shared_ptr<AppBackend> backend = services()->sharedBackend();
    if (co_await run(backend->auth().resetPasswordForEmail(email, AuthClient::passwordResetRedirect()),
                     u"Error asking for the reset mail: "_s))
        co_return u"An error occurred"_s;
    showGreenSnackBar(notices, u"A password reset email has been sent to "_s + email + u". Please check your inbox."_s);
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> LoginScreenState::confirmRecover(QString code, QString email, QString password)
{
    const QString failed =
        u"Failed to update password. Please ensure the code is correct and your password is at least 6 characters long."_s;
    const QPointer<NoticeQueue> notices(&this->notices());
    const std::shared_ptr<AppBackend> backend = services()->sharedBackend();
    if (co_await run(backend->auth().verifyOtp(email, code, OtpType::Recovery), u"Error checking the code: "_s))
        co_return failed;
    if (const std::optional<Failure> failure =
            co_await run(backend->auth().updatePassword(password), u"Error updating the password: "_s)) {
        // The service answered without the user object.
        if (failure->backend && failure->backend->kind() == BackendError::Kind::Decode)
            co_return u"Failed to update the password. Please try again."_s;
        co_return failed;
    }
    showGreenSnackBar(notices, u"Your password has been updated successfully."_s);
    co_return std::nullopt;
}

} // namespace tallyra
