#pragma once

#include "auth_types.h"
#include "backend_error.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrlQuery>

#include <exception>
#include <functional>
#include <optional>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

namespace tallyra {

class BackendClient;

// E-mail and password accounts of the hosted auth service, with the session kept in the preferences.
//
// The session is saved under prefs::sessionKey(url) whenever it is created or refreshed, restored by
// initialize(), refreshed in the background after the restore and ahead of its expiry, and dropped on
// sign-out. Flows that end in an e-mail (sign-up, password reset) use PKCE: the verifier waits under
// prefs::codeVerifier until the code from the e-mail's link is exchanged (or the user signs out).
//
// Failures throw AuthError (an error answer of the service, or no answer at all).
class AuthClient : public QObject {
    Q_OBJECT
public:
    explicit AuthClient(BackendClient &client);
    ~AuthClient() override;

    // Restores a stored session (an unreadable one counts as none and is removed), emits "initial
    // session", starts watching incoming app links and starts refreshing the restored session in the
    // background. Calling it again starts over from the stored values.
    QCoro::Task<void> initialize();
    bool isInitialized() const { return m_initialized; }

    std::optional<Session> currentSession() const { return m_session; }
    std::optional<User> currentUser() const;
    // The last event and the current session.
    AuthState currentState() const;

    QCoro::Task<Session> signInWithPassword(QString email, QString password);
    QCoro::Task<SignUpResult> signUp(QString email, QString password);
    // A six-digit code from an e-mail: a sign-up confirmation emits "signed in", a recovery code
    // "password recovery"; both leave a session.
    QCoro::Task<Session> verifyOtp(QString email, QString token, OtpType type);
    QCoro::Task<void> resendSignUpCode(QString email);
    // Sends the password-reset e-mail; its link leads back to the app at `redirectTo`.
    QCoro::Task<void> resetPasswordForEmail(QString email, QString redirectTo = passwordResetRedirect());
    // Exchanges the code of an e-mail link for a session, with the stored verifier.
    QCoro::Task<Session> exchangeCodeForSession(QString authCode);
    // Needs a session (a recovery session is enough). Emits "user updated".
    QCoro::Task<User> updatePassword(QString newPassword);
    // Ends the session here whatever the service answers; removes the session and the verifier.
    QCoro::Task<void> signOut();
    // One refresh at a time: callers arriving meanwhile wait for the same outcome.
    QCoro::Task<Session> refreshSession();

    // The bearer token for a request: the access token (refreshed first when it ends within the refresh
    // margin), or the anonymous key without a session.
    QCoro::Task<QByteArray> bearerToken();

    // Subscribes to the authentication state: the current state is delivered right away (on the next
    // turn of the event loop, once initialisation has finished) and then every change, as long as
    // `context` lives. Disconnect the returned connection to stop earlier.
    QMetaObject::Connection onAuthStateChange(QObject *context, std::function<void(const AuthState &)> listener);

    // Hands an incoming "tallyra://" link to the client; a link with a "code" is exchanged for a session.
    void handleAppLink(const QString &link);

    static QString passwordResetRedirect() { return QStringLiteral("tallyra://reset-password"); }

Q_SIGNALS:
    void authStateChanged(const tallyra::AuthState &state);
    void refreshFinished();

private:
    QCoro::Task<JsonValue> request(QByteArray method, QString path, QUrlQuery query, nlohmann::ordered_json body,
                                   QByteArray bearer = {});
    Session sessionFrom(const JsonValue &json) const;
    QCoro::Task<void> adoptSession(Session session, AuthChangeEvent event);
    QCoro::Task<void> forgetSession();
    QCoro::Task<void> storeVerifier(QString verifier);
    QCoro::Task<std::optional<QString>> readVerifier();
    QCoro::Task<void> removeVerifier();
    void emitEvent(AuthChangeEvent event);
    void scheduleRefresh(std::chrono::seconds delay);
    void scheduleRefreshAheadOfExpiry();
    void refreshInBackground();
    void watchAppLinks();
    qint64 marginSeconds() const;

    BackendClient &m_client;
    QString m_sessionKey;
    std::optional<Session> m_session;
    std::optional<AuthChangeEvent> m_lastEvent;
    quint64 m_eventSerial = 0;
    bool m_initialized = false;
    bool m_refreshing = false;
    std::exception_ptr m_lastRefreshFailure;
    qint64 m_lastRefreshFailureAt = 0;
    int m_refreshFailures = 0;
    QTimer m_refreshTimer;
    int m_linkListener = 0;
    bool m_initialLinkHandled = false;
};

} // namespace tallyra
