#include "auth_types.h"

namespace tallyra {

Identity Identity::fromJson(const JsonValue &json)
{
    Identity identity;
    identity.identityId = json["identity_id"].toString();
    identity.id = json["id"].toString();
    identity.userId = json["user_id"].toString();
    identity.provider = json["provider"].toString();
    identity.email = json["email"].toString();
    identity.identityData = json["identity_data"];
    return identity;
}

QDateTime User::emailConfirmedTime() const
{
    return QDateTime::fromString(emailConfirmedAt, Qt::ISODateWithMs);
}

std::optional<QString> User::avatarUrl() const
{
    const JsonValue url = userMetadata["avatar_url"];
    if (!url.isString() || url.stringView().empty())
        return std::nullopt;
    return url.toString();
}

std::optional<User> User::fromJson(const JsonValue &json)
{
    if (!json.isObject() || !json["id"].isString() || json["id"].stringView().empty())
        return std::nullopt;
    User user;
    user.id = json["id"].toString();
    user.email = json["email"].toString();
    user.emailConfirmedAt = json["email_confirmed_at"].toString();
    for (const JsonValue identity : json["identities"])
        user.identities.append(Identity::fromJson(identity));
    user.userMetadata = json["user_metadata"];
    user.appMetadata = json["app_metadata"];
    user.raw = json;
    return user;
}

bool Session::expiresWithin(qint64 marginSeconds) const
{
    return expiresAt - QDateTime::currentSecsSinceEpoch() <= marginSeconds;
}

std::optional<Session> Session::fromJson(const JsonValue &json, qint64 now)
{
    if (!json.isObject())
        return std::nullopt;
    const JsonValue access = json["access_token"];
    const JsonValue refresh = json["refresh_token"];
    if (!access.isString() || access.stringView().empty() || !refresh.isString() || refresh.stringView().empty())
        return std::nullopt;
    const std::optional<User> user = User::fromJson(json["user"]);
    if (!user)
        return std::nullopt;
    Session session;
    session.accessToken = access.toString();
    session.refreshToken = refresh.toString();
    session.tokenType = json["token_type"].toString();
    session.expiresIn = json["expires_in"].toInteger();
    session.user = *user;
    if (json["expires_at"].isNumber()) {
        session.expiresAt = json["expires_at"].toInteger();
        session.raw = json;
    } else if (json["expires_in"].isNumber()) {
        session.expiresAt = now + session.expiresIn;
        nlohmann::ordered_json filled = json.toNlohmann();
        filled["expires_at"] = session.expiresAt;
        session.raw = JsonValue::fromNlohmann(filled);
    } else {
        return std::nullopt;
    }
    return session;
}

Session Session::withUser(const User &newUser) const
{
    Session session = *this;
    session.user = newUser;
    nlohmann::ordered_json json = raw.toNlohmann();
    json["user"] = newUser.raw.toNlohmann();
    session.raw = JsonValue::fromNlohmann(json);
    return session;
}

QString authChangeEventName(AuthChangeEvent event)
{
    switch (event) {
    case AuthChangeEvent::InitialSession:
        return QStringLiteral("initial session");
    case AuthChangeEvent::SignedIn:
        return QStringLiteral("signed in");
    case AuthChangeEvent::SignedOut:
        return QStringLiteral("signed out");
    case AuthChangeEvent::TokenRefreshed:
        return QStringLiteral("token refreshed");
    case AuthChangeEvent::UserUpdated:
        return QStringLiteral("user updated");
    case AuthChangeEvent::PasswordRecovery:
        return QStringLiteral("password recovery");
    }
    return {};
}

} // namespace tallyra
