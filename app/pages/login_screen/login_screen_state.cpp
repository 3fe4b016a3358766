/*
 * Runs the account forms: sign-in, sign-up with an emailed code, and password recovery. Each form
 * action is a coroutine that returns nothing on success and otherwise the text to show, apart from
 * signupConfirmationRequired, which returns a bool. A plain login does not navigate by itself:
 * submitAnimationCompleted subscribes to the sign-in events, and its handler counts the login and
 * opens the main screen. confirmSignup opens it directly. initState also starts storing the
 * enrolment and loading the saved credentials, and waits for neither.
 */
#include "login_screen_state.h"

#include "backend/auth_client.h"
#include "backend/backend_client.h"
#include "config/theme/app_theme.h"
#include "main/after_first_frame.h"
#include "main/app_backend.h"
#include "main/navigator.h"
#include "state/preference_keys.h"
#include "state/preferences_store.h"
#include "state/secure_store.h"
#include "state/usage_logging.h"
#include "widgets/custom_snack_bar/notice_queue.h"

#include <QColor>
#include <QDebug>

using namespace Qt::Literals::StringLiterals;

namespace tallyra {

namespace {

// The plain snack bars of the account flows: white text on Material green or red, for 5 seconds.
constexpr int snackBarMs = 5000;
constexpr int welcomeMs = 3000;

void showGreenSnackBar(const QString &text)
{
    NoticeQueue::instance().showText(text, AppTheme::materialGreen(), snackBarMs);
}

void showRedSnackBar(const QString &text)
{
    NoticeQueue::instance().showText(text, AppTheme::materialRed(), snackBarMs);
}

AuthClient &auth()
{
    return supabase().auth();
}

} // namespace

QString weakPasswordMessage(const AuthError &error)
{
    const QStringList reasons = error.weakPasswordReasons();
    // No reasons at all counts as a length refusal. With a minimum of 8 and only "length" refused
    // the text says at least 8 characters; with a second reason the service's own message is used,
    // since length alone would not explain the refusal.
    const bool onlyLength = reasons.isEmpty() || (reasons.size() == 1 && reasons.first() == u"length"_s);
    if (const std::optional<int> minimum = error.minimumPasswordLength(); minimum && onlyLength)
        return u"Your password is too short. Please use at least %1 characters."_s.arg(*minimum);
    // Other refusals (character classes, a leaked password) are worded by the service itself.
    QString reason = error.message().trimmed();
    if (reason.isEmpty())
        reason = u"please choose a longer password."_s;
    return u"Your password is too weak: "_s + reason;
}

LoginScreenState::LoginScreenState(QObject *parent) : QObject(parent) {}

LoginScreenState::~LoginScreenState() = default;

void LoginScreenState::initState(QQuickItem *view)
{
    if (m_initialised)
        return;
    // Set before the work starts, so a repeated call neither writes the enrolment again nor shows
    // a second welcome.
    m_initialised = true;
    _writeEnrolment();
    _loadSavedCredentials();
    if (view) {
        runAfterFirstFrame(view, this, [this] {
            NoticeQueue::instance().showNotice(NoticeQueue::Welcome, u"Welcome To Tallyra"_s, m_name, welcomeMs);
        });
    }
}

void LoginScreenState::openUserRole()
{
    Navigator::instance().push(u"/userRole"_s);
}

QCoro::Task<void> LoginScreenState::_writeEnrolment()
{
    // Nobody waits for these: only the splash screen of a later launch reads them. They are written in
    // this order, one after the other.
    const QString htno = m_hallTicketNumber;
    // Copied before the first co_await, because the screen may be gone by the time the store is
    // open.
    const QString name = m_name;
    const bool isStudent = m_isStudent;
    PreferencesStore store = co_await PreferencesStore::open();
    co_await store.setString(prefs::hallTicketNumber, htno);
    co_await store.setString(prefs::name, name);
    co_await store.setBool(prefs::isStudent, isStudent);
}

QCoro::Task<void> LoginScreenState::_loadSavedCredentials()
{
    QPointer<LoginScreenState> self(this);
    // Results collect in locals, so that no member is touched until the guard shows the screen
    // still exists.
    QString email, password, error;
    try {
        const PreferencesStore store = co_await PreferencesStore::open();
        // Read before the password: if the password step throws, the email is still filled in
        // beside the error.
        email = store.getString(prefs::loginEmail).value_or(QString());
        // An unreadable credential store counts as no saved password: the user types it instead.
        password = (co_await secure_store::readPassword()).value_or(QString());
    } catch (const std::exception &failure) {
        error = QString::fromUtf8(failure.what());
    }
    if (!self)
        co_return;
    m_savedEmail = email;
    m_savedPassword = password;
    m_loadError = error;
    // Cleared on failure too, and after the other three are set, so a slot on loadingChanged finds
    // them all in place.
    m_loading = false;
    Q_EMIT loadingChanged();
}

void LoginScreenState::_saveCredentials(QString email, QString password)
{
    // Two separate coroutines, so the password does not wait for the email write and a failure of
    // one leaves the other running. Their arguments live in the coroutine frames and can outlast
    // this screen.
    [](QString email) -> QCoro::Task<void> {
        PreferencesStore store = co_await PreferencesStore::open();
        co_await store.setString(prefs::loginEmail, email);
    }(std::move(email));
    [](QString password) -> QCoro::Task<void> {
        co_await secure_store::savePassword(password);
    }(std::move(password));
}

// The members are copied into the call, so a count can finish after this screen is destroyed.
void LoginScreenState::_logFeatureUsage(QString feature, QString uid)
{
    // Started and left running; a count that fails is dropped without a word.
    [](QString htno, QString uid, bool isStudent, QString feature) -> QCoro::Task<void> {
        try {
            co_await AppBackend::current().incrementFeatureUsage(htno, uid, isStudent, feature);
        } catch (...) {
        }
    }(m_hallTicketNumber, std::move(uid), m_isStudent, std::move(feature));
}

void LoginScreenState::_openMainScreen()
{
    Navigator &navigator = Navigator::instance();
    if (m_isStudent) {
        QVariantMap inputs;
        inputs.insert(u"hallTicketNumber"_s, m_hallTicketNumber);
        inputs.insert(u"name"_s, m_name);
        // The whole stack goes, so the back action on the main screen closes the app instead of
        // returning to the login.
        navigator.pushAndRemoveAll(u"StudentMainScreen"_s, inputs);
    } else {
        navigator.pushAndRemoveAll(u"OtherMainScreen"_s);
    }
}

QCoro::Task<std::optional<QString>> LoginScreenState::login(QString email, QString password)
{
    // Kept even when the attempt fails, so the next visit starts from what was typed.
    _saveCredentials(email, password);
    try {
        // Success only returns an empty result; the main screen is opened by the handler set up in
        // submitAnimationCompleted.
        co_await auth().signInWithPassword(email, password);
    } catch (const std::exception &) {
        co_return u"Invalid email or password. Please check your credentials and try again."_s;
    }
    co_return std::nullopt;
}

void LoginScreenState::submitAnimationCompleted()
{
    // Each "signed in" while this screen exists (the current state arrives first) counts the login and
    // opens the main screen. The subscription ends with the screen.
    auth().onAuthStateChange(this, [this](const AuthState &state) {
        if (state.event != AuthChangeEvent::SignedIn)
            return;
        const std::optional<User> user = auth().currentUser();
        // The client's current user comes first, then the user in the event's session; with
        // neither, the id is empty.
        const QString uid = user ? user->id : (state.session ? state.session->user.id : QString());
        _logFeatureUsage(usage::feature::login, uid);
        _logFeatureUsage(usage::feature::appLaunch, uid);
        _logFeatureUsage(usage::feature::macos, uid);
        // Last, because the counts read members of this screen, which the navigation may remove.
        _openMainScreen();
    });
}

QCoro::Task<std::optional<QString>> LoginScreenState::signup(QString email, QString password)
{
    // Unlike in login, a blank field here does not overwrite what was saved before.
    if (!email.isEmpty() && !password.isEmpty())
        _saveCredentials(email, password);
    const QString failed = u"Something went wrong during sign-up. Please try again later."_s;
    const QString alreadyRegistered = u"This email is already registered. Please log in instead."_s;
    try {
        const SignUpResult result = co_await auth().signUp(email, password);
        if (!result.user)
            co_return failed;
        // For an address that already has an account the service can answer with a user without
        // identities rather than an error.
        if (result.user->identities.isEmpty())
            co_return alreadyRegistered;
    } catch (const AuthError &error) {
        // These two refusals have an answer the user can act on; the other ones share the general
        // text.
        if (error.isAlreadyRegistered())
            co_return alreadyRegistered;
        // The form lets 3 characters through; the service asks for more. Say what it asks for, or the
        // user would retry "later" for ever.
        if (error.isWeakPassword())
            co_return weakPasswordMessage(error);
        co_return failed;
    } catch (const std::exception &) {
        co_return u"Something went wrong. Please try again later."_s;
    }
    co_return std::nullopt;
}

QCoro::Task<bool> LoginScreenState::signupConfirmationRequired(QString email, QString)
{
    // No request is made here: the address is only shown, and the answer is true for any input.
    showGreenSnackBar(u"A verification email has been sent to "_s + email
                      + u". Please verify your email before logging in."_s);
    co_return true;
}

QCoro::Task<std::optional<QString>> LoginScreenState::confirmSignup(QString code, QString email)
{
    QPointer<LoginScreenState> self(this);
    try {
        co_await auth().verifyOtp(email, code, OtpType::SignUp);
    } catch (const std::exception &failure) {
        // Null when the failure is of another type; then only the message text can mark it as a
        // bad code.
        const auto *authError = dynamic_cast<const AuthError *>(&failure);
        // The service words a wrong, used or expired code as "Token has expired or is invalid".
        const bool invalidCode = (authError && authError->isInvalidOrExpiredCode())
            || QString::fromUtf8(failure.what()).contains(u"Invalid token"_s);
        if (invalidCode) {
            // A bad code is told twice, in a snack bar and in the returned text; other failures
            // give only the text.
            showRedSnackBar(u"The verification code is invalid or has expired. Please request a new code."_s);
            co_return u"Invalid or expired token. Please request a new code."_s;
        }
        co_return u"An error occurred"_s;
    }
    // An accepted code is not enough: the client must also hold a user whose email is confirmed.
    const std::optional<User> user = auth().currentUser();
    if (!user || !user->isEmailConfirmed())
        co_return u"Email confirmation failed. Please try again."_s;
    // If the screen has closed meanwhile, the confirmation still counts as a success, but nothing
    // is logged and no page is opened.
    if (self) {
        _logFeatureUsage(usage::feature::login, user->id);
        _logFeatureUsage(usage::feature::appLaunch, user->id);
        _openMainScreen();
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> LoginScreenState::resendCode(QString email)
{
    if (email.isEmpty())
        co_return u"Email is required to resend the verification code."_s;
    try {
        co_await auth().resendSignUpCode(email);
    } catch (const std::exception &) {
        co_return u"An error occurred while resending the verification email"_s;
    }
    showGreenSnackBar(u"A new verification email has been sent to "_s + email + u". Please check your inbox."_s);
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> LoginScreenState::recoverPassword(QString email)
{
    try {
        co_await auth().resetPasswordForEmail(email, AuthClient::passwordResetRedirect());
    } catch (const std::exception &) {
        co_return u"An error occurred"_s;
    }
    showGreenSnackBar(u"A password reset email has been sent to "_s + email + u". Please check your inbox."_s);
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> LoginScreenState::confirmRecover(QString code, QString email, QString password)
{
    const QString failed =
        u"Failed to update password. Please ensure the code is correct and your password is at least 6 characters long."_s;
    try {
        // The order matters: verifying the code signs the user in, and the password change needs
        // that session.
        co_await auth().verifyOtp(email, code, OtpType::Recovery);
    } catch (const std::exception &) {
        co_return failed;
    }
    try {
        co_await auth().updatePassword(password);
    } catch (const BackendError &error) {
        // The service answered without the user object.
        if (error.kind() == BackendError::Kind::Decode)
            co_return u"Failed to update the password. Please try again."_s;
        co_return failed;
    } catch (const std::exception &) {
        co_return failed;
    }
    showGreenSnackBar(u"Your password has been updated successfully."_s);
    co_return std::nullopt;
}

} // namespace tallyra
