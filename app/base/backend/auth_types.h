#pragma once

#include "core/json_value.h"

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>

#include <optional>

namespace tallyra {

// One way the user signs in (for e-mail accounts, the e-mail identity).
struct Identity {
    QString identityId;
    QString id;
    QString userId;
    QString provider;
    QString email;
    JsonValue identityData;

    static Identity fromJson(const JsonValue &json);
};

// The authentication service's user.
struct User {
    QString id; // the uid the procedures take
    QString email;
    QString emailConfirmedAt; // RFC 3339 time; empty while the address is unconfirmed
    QList<Identity> identities;
    JsonValue userMetadata;
    JsonValue appMetadata;
    JsonValue raw; // the whole user object as the service sent it

    bool isEmailConfirmed() const { return !emailConfirmedAt.isEmpty(); }
    QDateTime emailConfirmedTime() const;
    // The picture the user chose ("avatar_url" in the metadata), when there is one.
    std::optional<QString> avatarUrl() const;

    // Empty when the value is not a user object (no "id").
    static std::optional<User> fromJson(const JsonValue &json);
};

// A signed-in session. Persisted as the service's own session JSON, with "expires_at" filled in.
struct Session {
    QString accessToken;
    QString tokenType;
    QString refreshToken;
    qint64 expiresIn = 0;
    qint64 expiresAt = 0; // unix seconds
    User user;
    JsonValue raw;

    // True when the access token ends within `marginSeconds` from now.
    bool expiresWithin(qint64 marginSeconds) const;
    bool isExpired() const { return expiresWithin(0); }

    // A session from a token response or a stored value; empty when access token, refresh token, expiry
    // or user is missing. `now` fills expires_at from expires_in when the service left it out.
    static std::optional<Session> fromJson(const JsonValue &json, qint64 now);
    // The JSON text kept in the preferences.
    QByteArray toStoredJson() const { return raw.toJson(); }
    // The same session with another user object (after the user changed).
    Session withUser(const User &user) const;
};

enum class AuthChangeEvent {
    InitialSession, // once initialisation has finished, session or not
    SignedIn,
    SignedOut,
    TokenRefreshed,
    UserUpdated,
    PasswordRecovery, // a recovery code or recovery link was accepted
};

// "initial session", "signed in", ...
QString authChangeEventName(AuthChangeEvent event);

struct AuthState {
    AuthChangeEvent event = AuthChangeEvent::InitialSession;
    std::optional<Session> session;
};

// What sign-up gave back: a user waiting for e-mail confirmation (no session), or, when the service
// confirms at once, a session.
struct SignUpResult {
    std::optional<User> user;
    std::optional<Session> session;

    // The service hides an address that already has a confirmed account behind a user without identities.
    bool isAlreadyRegistered() const { return user && user->identities.isEmpty(); }
};

enum class OtpType { SignUp, Recovery };

} // namespace tallyra

Q_DECLARE_METATYPE(tallyra::AuthState)
