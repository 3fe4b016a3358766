#include "auth_client.h"

#include "backend_client.h"
#include "core/channels.h"
#include "core/display_text.h"
#include "core/logging.h"
#include "core/plugin_registry.h"
#include "pkce.h"
#include "state/preference_keys.h"
#include "state/preferences_store.h"

#include <QDateTime>
#include <QDebug>
#include <QUrl>

#include <qcoro/qcorosignal.h>

using namespace Qt::Literals::StringLiterals;

namespace tallyra {

namespace {

using Json = nlohmann::ordered_json;

// The marker a password-reset verifier carries, so that its code exchange is known as a recovery.
const QString recoveryMarker = u"/recovery"_s;
// After a failed refresh, calls go ahead with the token they have for this long instead of trying again.
constexpr qint64 refreshFailureQuietSeconds = 60;
constexpr std::chrono::seconds minimumRefreshDelay{5};
constexpr std::chrono::seconds firstRetryDelay{30};
constexpr std::chrono::seconds longestRetryDelay{300};

qint64 now()
{
    return QDateTime::currentSecsSinceEpoch();
}

AuthError missingSession()
{
    return AuthError(BackendError::Kind::Usage, u"Auth session missing!"_s);
}

AuthError unexpectedFormat(const JsonValue &json)
{
    return AuthError(BackendError::Kind::Decode, unexpectedResponseFormat(json));
}

// A refusal that asking again will not change (as opposed to no answer, a server fault or a rate limit).
bool isDefinitive(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const BackendError &error) {
        return error.isHttp() && error.status() >= 400 && !error.isTransient();
    } catch (...) {
    }
    return false;
}

} // namespace

AuthClient::AuthClient(BackendClient &client) : m_client(client), m_sessionKey(prefs::sessionKey(client.config().url))
{
    m_refreshTimer.setSingleShot(true);
    connect(&m_refreshTimer, &QTimer::timeout, this, &AuthClient::refreshInBackground);
}

AuthClient::~AuthClient()
{
    if (m_linkListener)
        m_client.plugins().unlisten(m_linkListener);
}

std::optional<User> AuthClient::currentUser() const
{
    if (!m_session)
        return std::nullopt;
    return m_session->user;
}

AuthState AuthClient::currentState() const
{
    return AuthState{m_lastEvent.value_or(AuthChangeEvent::InitialSession), m_session};
}

qint64 AuthClient::marginSeconds() const
{
    return qint64(m_client.config().refreshMargin.count());
}

QCoro::Task<void> AuthClient::initialize()
{
    QPointer<AuthClient> self(this);
    m_initialized = false;
    m_refreshTimer.stop();
    PreferencesStore store = co_await PreferencesStore::open(m_client.plugins());
    if (!self)
        co_return;
    std::optional<Session> restored;
    if (const std::optional<QString> stored = store.getString(m_sessionKey)) {
        try {
            restored = Session::fromJson(JsonValue::parse(stored->toUtf8()), now());
        } catch (const JsonParseError &) {
        }
        if (!restored) {
            qCDebug(logging::backend).noquote() << u"The stored session could not be read; starting signed out."_s;
            co_await store.remove(m_sessionKey);
            if (!self)
                co_return;
        }
    }
    m_session = restored;
    watchAppLinks();
    m_initialized = true;
    emitEvent(AuthChangeEvent::InitialSession);
    if (m_session)
        refreshInBackground();
}

void AuthClient::watchAppLinks()
{
    PluginRegistry &registry = m_client.plugins();
    if (m_linkListener)
        registry.unlisten(m_linkListener);
    QPointer<AuthClient> self(this);
    m_linkListener = registry.listen(channels::appLinkEvents, [self](const QVariant &event) {
        if (self)
            self->handleAppLink(event.toString());
    });
    if (m_initialLinkHandled)
        return;
    m_initialLinkHandled = true;
    registry.invoke(channels::appLinks, u"getInitialLink"_s, {}, [self](const ChannelReply &reply) {
        if (self && reply.ok && reply.value.typeId() == QMetaType::QString)
            self->handleAppLink(reply.value.toString());
    });
}

void AuthClient::handleAppLink(const QString &link)
{
    const QUrl url(link);
    if (url.scheme() != QLatin1String("tallyra"))
        return;
    const QUrlQuery query(url);
    const QUrlQuery fragment(url.fragment());
    if (query.hasQueryItem(u"code"_s)) {
        [](QPointer<AuthClient> self, QString code) -> QCoro::Task<void> {
            try {
                if (self)
                    co_await self->exchangeCodeForSession(code);
            } catch (const BackendError &error) {
                qCDebug(logging::backend).noquote() << u"The link's code could not be exchanged: "_s + error.toString();
            }
        }(QPointer<AuthClient>(this), query.queryItemValue(u"code"_s, QUrl::FullyDecoded));
        return;
    }
    for (const QUrlQuery &part : {query, fragment}) {
        if (part.hasQueryItem(u"error"_s) || part.hasQueryItem(u"error_description"_s)) {
            qCDebug(logging::backend).noquote()
                << u"The link reports an error: "_s + part.queryItemValue(u"error_description"_s, QUrl::FullyDecoded)
                       + u" ("_s + part.queryItemValue(u"error_code"_s, QUrl::FullyDecoded) + u')';
            return;
        }
    }
}

QCoro::Task<JsonValue> AuthClient::request(QByteArray method, QString path, QUrlQuery query, Json body,
                                           QByteArray bearer)
{
    BackendClient &client = m_client;
    QUrl url(client.authUrl() + path);
    url.setQuery(query);
    HttpRequest request;
    request.method = method;
    request.url = url;
    request.headers = client.baseHeaders(bearer.isEmpty() ? client.config().anonKey.toUtf8() : bearer);
    // The service then answers errors with a text "code" (and says so in the same header).
    request.headers.emplace_back("X-Supabase-Api-Version", "2024-01-01");
    if (!body.is_null()) {
        request.headers.emplace_back("Content-Type", "application/json;charset=UTF-8");
        request.body = QByteArray::fromStdString(body.dump());
    }
    HttpResponse response;
    try {
        response = co_await client.transport().send(std::move(request));
    } catch (const BackendError &error) {
        throw AuthError::fromBackendError(error);
    }
    if (!response.isSuccess())
        throw AuthError::fromHttpResponse(response.status, response.body, response.headers);
    try {
        co_return JsonValue::parse(std::move(response.body));
    } catch (const JsonParseError &error) {
        throw AuthError(BackendError::Kind::Decode,
                        u"The server's answer is not valid JSON: "_s + QString::fromUtf8(error.what()),
                        response.status);
    }
}

Session AuthClient::sessionFrom(const JsonValue &json) const
{
    std::optional<Session> session = Session::fromJson(json, now());
    if (!session)
        throw unexpectedFormat(json);
    return *session;
}

QCoro::Task<void> AuthClient::adoptSession(Session session, AuthChangeEvent event)
{
    QPointer<AuthClient> self(this);
    m_session = session;
    const QString key = m_sessionKey;
    PreferencesStore store = co_await PreferencesStore::open(m_client.plugins());
    if (!self)
        co_return;
    if (!co_await store.setString(key, QString::fromUtf8(session.toStoredJson())))
        qCDebug(logging::backend).noquote() << u"The session could not be saved in the preferences."_s;
    if (!self)
        co_return;
    scheduleRefreshAheadOfExpiry();
    emitEvent(event);
}

QCoro::Task<void> AuthClient::forgetSession()
{
    QPointer<AuthClient> self(this);
    m_session.reset();
    m_refreshTimer.stop();
    const QString key = m_sessionKey;
    PreferencesStore store = co_await PreferencesStore::open(m_client.plugins());
    co_await store.remove(key);
    co_await store.remove(prefs::codeVerifier);
    if (self)
        emitEvent(AuthChangeEvent::SignedOut);
}

QCoro::Task<void> AuthClient::storeVerifier(QString verifier)
{
    PreferencesStore store = co_await PreferencesStore::open(m_client.plugins());
    co_await store.setString(prefs::codeVerifier, verifier);
}

QCoro::Task<std::optional<QString>> AuthClient::readVerifier()
{
    const PreferencesStore store = co_await PreferencesStore::open(m_client.plugins());
    co_return store.getString(prefs::codeVerifier);
}

QCoro::Task<void> AuthClient::removeVerifier()
{
    PreferencesStore store = co_await PreferencesStore::open(m_client.plugins());
    co_await store.remove(prefs::codeVerifier);
}

void AuthClient::emitEvent(AuthChangeEvent event)
{
    m_lastEvent = event;
    ++m_eventSerial;
    Q_EMIT authStateChanged(currentState());
}

QMetaObject::Connection AuthClient::onAuthStateChange(QObject *context, std::function<void(const AuthState &)> listener)
{
    QMetaObject::Connection connection =
        connect(this, &AuthClient::authStateChanged, context, [listener](const AuthState &state) { listener(state); });
    if (m_initialized && m_lastEvent) {
        // The state as it is now, unless a newer event reaches the listener first.
        QPointer<AuthClient> self(this);
        const quint64 serial = m_eventSerial;
        const AuthState snapshot = currentState();
        QTimer::singleShot(0, context, [self, serial, snapshot, listener] {
            if (self && self->m_eventSerial == serial)
                listener(snapshot);
        });
    }
    return connection;
}

QCoro::Task<Session> AuthClient::signInWithPassword(QString email, QString password)
{
    QPointer<AuthClient> self(this);
    Json body;
    body["email"] = email.toStdString();
    body["password"] = password.toStdString();
    QUrlQuery query;
    query.addQueryItem(u"grant_type"_s, u"password"_s);
    const JsonValue json = co_await request("POST", u"/token"_s, query, body);
    const Session session = sessionFrom(json);
    if (self)
        co_await adoptSession(session, AuthChangeEvent::SignedIn);
    co_return session;
}

QCoro::Task<SignUpResult> AuthClient::signUp(QString email, QString password)
{
    QPointer<AuthClient> self(this);
    const QString verifier = pkce::generateCodeVerifier();
    co_await storeVerifier(verifier);
    Json body;
    body["email"] = email.toStdString();
    body["password"] = password.toStdString();
    body["code_challenge"] = pkce::codeChallenge(verifier).toStdString();
    body["code_challenge_method"] = pkce::challengeMethod;
    const JsonValue json = co_await request("POST", u"/signup"_s, QUrlQuery(), body);
    SignUpResult result;
    if (json.contains("access_token")) {
        // The service confirmed the address at once.
        const Session session = sessionFrom(json);
        result.session = session;
        result.user = session.user;
        if (self)
            co_await adoptSession(session, AuthChangeEvent::SignedIn);
    } else {
        result.user = User::fromJson(json);
        if (!result.user)
            throw unexpectedFormat(json);
    }
    co_return result;
}

QCoro::Task<Session> AuthClient::verifyOtp(QString email, QString token, OtpType type)
{
    QPointer<AuthClient> self(this);
    Json body;
    body["type"] = type == OtpType::Recovery ? "recovery" : "signup";
    body["email"] = email.toStdString();
    body["token"] = token.trimmed().toStdString();
    const JsonValue json = co_await request("POST", u"/verify"_s, QUrlQuery(), body);
    const Session session = sessionFrom(json);
    if (self)
        co_await adoptSession(session, type == OtpType::Recovery ? AuthChangeEvent::PasswordRecovery
                                                                 : AuthChangeEvent::SignedIn);
    co_return session;
}

QCoro::Task<void> AuthClient::resendSignUpCode(QString email)
{
    Json body;
    body["type"] = "signup";
    body["email"] = email.toStdString();
    co_await request("POST", u"/resend"_s, QUrlQuery(), body);
}

QCoro::Task<void> AuthClient::resetPasswordForEmail(QString email, QString redirectTo)
{
    const QString verifier = pkce::generateCodeVerifier();
    co_await storeVerifier(verifier + recoveryMarker);
    Json body;
    body["email"] = email.toStdString();
    body["code_challenge"] = pkce::codeChallenge(verifier).toStdString();
    body["code_challenge_method"] = pkce::challengeMethod;
    QUrlQuery query;
    if (!redirectTo.isEmpty())
        query.addQueryItem(u"redirect_to"_s, QString::fromLatin1(QUrl::toPercentEncoding(redirectTo)));
    co_await request("POST", u"/recover"_s, query, body);
}

QCoro::Task<Session> AuthClient::exchangeCodeForSession(QString authCode)
{
    QPointer<AuthClient> self(this);
    const std::optional<QString> stored = co_await readVerifier();
    if (!stored || stored->isEmpty())
        throw AuthError(BackendError::Kind::Usage, u"Code verifier could not be found in local storage."_s);
    const bool recovery = stored->endsWith(recoveryMarker);
    const QString verifier = recovery ? stored->chopped(recoveryMarker.size()) : *stored;
    Json body;
    body["auth_code"] = authCode.toStdString();
    body["code_verifier"] = verifier.toStdString();
    QUrlQuery query;
    query.addQueryItem(u"grant_type"_s, u"pkce"_s);
    const JsonValue json = co_await request("POST", u"/token"_s, query, body);
    const Session session = sessionFrom(json);
    co_await removeVerifier();
    if (self)
        co_await adoptSession(session, recovery ? AuthChangeEvent::PasswordRecovery : AuthChangeEvent::SignedIn);
    co_return session;
}

QCoro::Task<User> AuthClient::updatePassword(QString newPassword)
{
    QPointer<AuthClient> self(this);
    if (!m_session)
        throw missingSession();
    const QByteArray token = co_await bearerToken();
    if (!self || !m_session)
        throw missingSession();
    Json body;
    body["password"] = newPassword.toStdString();
    const JsonValue json = co_await request("PUT", u"/user"_s, QUrlQuery(), body, token);
    const std::optional<User> user = User::fromJson(json);
    if (!user)
        throw unexpectedFormat(json);
    if (self && m_session)
        co_await adoptSession(m_session->withUser(*user), AuthChangeEvent::UserUpdated);
    co_return *user;
}

QCoro::Task<void> AuthClient::signOut()
{
    QPointer<AuthClient> self(this);
    const std::optional<Session> ending = m_session;
    co_await forgetSession();
    if (!ending || !self)
        co_return;
    // The session ends here at once; the service revokes its refresh token in the background.
    [](QPointer<AuthClient> self, QByteArray token) -> QCoro::Task<void> {
        try {
            if (!self)
                co_return;
            QUrlQuery query;
            query.addQueryItem(u"scope"_s, u"local"_s);
            co_await self->request("POST", u"/logout"_s, query, nullptr, token);
        } catch (const BackendError &error) {
            qCDebug(logging::backend).noquote() << u"The server did not confirm the sign-out: "_s + error.toString();
        }
    }(self, ending->accessToken.toUtf8());
}

QCoro::Task<Session> AuthClient::refreshSession()
{
    QPointer<AuthClient> self(this);
    if (m_refreshing) {
        co_await qCoro(this, &AuthClient::refreshFinished);
        if (!self)
            throw missingSession();
        if (m_lastRefreshFailure)
            std::rethrow_exception(m_lastRefreshFailure);
        if (!m_session)
            throw missingSession();
        co_return Session(*m_session); // a copy: QCoro moves from a non-const lvalue
    }
    if (!m_session)
        throw missingSession();
    const QString usedToken = m_session->refreshToken;
    m_refreshing = true;
    std::exception_ptr failure;
    std::optional<Session> fresh;
    try {
        Json body;
        body["refresh_token"] = usedToken.toStdString();
        QUrlQuery query;
        query.addQueryItem(u"grant_type"_s, u"refresh_token"_s);
        const JsonValue json = co_await request("POST", u"/token"_s, query, body);
        fresh = sessionFrom(json);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        throw missingSession();
    // A session that was replaced meanwhile (sign-in, sign-out) is not overwritten by this outcome.
    const bool stillCurrent = m_session && m_session->refreshToken == usedToken;
    if (fresh && stillCurrent) {
        m_refreshFailures = 0;
        co_await adoptSession(*fresh, AuthChangeEvent::TokenRefreshed);
        if (!self)
            throw missingSession();
    } else if (failure && stillCurrent) {
        if (isDefinitive(failure) && m_session->isExpired()) {
            // The service refuses the refresh token and the access token has ended: nothing is left.
            co_await forgetSession();
            if (!self)
                throw missingSession();
        } else if (isDefinitive(failure)) {
            // Usable until it ends; one more try then.
            scheduleRefresh(std::chrono::seconds(std::max<qint64>(m_session->expiresAt - now(), 0) + 1));
        } else {
            ++m_refreshFailures;
            const auto delay = std::min<std::chrono::seconds>(
                firstRetryDelay * (1 << std::min(m_refreshFailures - 1, 4)), longestRetryDelay);
            scheduleRefresh(delay);
        }
    }
    m_refreshing = false;
    m_lastRefreshFailure = failure;
    m_lastRefreshFailureAt = failure ? now() : 0;
    Q_EMIT refreshFinished();
    if (failure)
        std::rethrow_exception(failure);
    if (!m_session)
        throw missingSession();
    co_return Session(*m_session); // a copy: QCoro moves from a non-const lvalue
}

void AuthClient::refreshInBackground()
{
    [](QPointer<AuthClient> self) -> QCoro::Task<void> {
        try {
            if (self && self->m_session)
                co_await self->refreshSession();
        } catch (const BackendError &error) {
            // The session stays as it is; a call the server refuses fails where it was made.
            qCDebug(logging::backend).noquote() << u"The session could not be refreshed: "_s + error.toString();
        }
    }(QPointer<AuthClient>(this));
}

void AuthClient::scheduleRefresh(std::chrono::seconds delay)
{
    const auto bounded = std::clamp<std::chrono::seconds>(delay, minimumRefreshDelay, std::chrono::hours(24));
    m_refreshTimer.start(std::chrono::duration_cast<std::chrono::milliseconds>(bounded));
}

void AuthClient::scheduleRefreshAheadOfExpiry()
{
    if (!m_session)
        return;
    scheduleRefresh(std::chrono::seconds(m_session->expiresAt - now() - marginSeconds()));
}

QCoro::Task<QByteArray> AuthClient::bearerToken()
{
    QPointer<AuthClient> self(this);
    const QByteArray anonKey = m_client.config().anonKey.toUtf8();
    if (!m_session)
        co_return anonKey;
    const bool recentlyFailed = m_lastRefreshFailureAt && now() - m_lastRefreshFailureAt < refreshFailureQuietSeconds;
    if (m_session->expiresWithin(marginSeconds()) && !recentlyFailed) {
        try {
            co_await refreshSession();
        } catch (const BackendError &) {
            // Go ahead with the token there is; the server decides.
        }
        if (!self)
            co_return anonKey;
    }
    co_return m_session ? m_session->accessToken.toUtf8() : anonKey;
}

} // namespace tallyra
