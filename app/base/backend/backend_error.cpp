#include "backend_error.h"

#include "core/display_text.h"
#include "core/json_value.h"

#include <QRegularExpression>

namespace tallyra {

namespace {

// Error bodies are shown in logs: keep a runaway HTML page from flooding them.
constexpr qsizetype maxTextBody = 500;

QString textOf(const JsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isNumber())
        return displayText(value);
    return {};
}

std::optional<JsonValue> jsonObject(const QByteArray &body)
{
    try {
        JsonValue value = JsonValue::parse(body);
        if (value.isObject())
            return value;
    } catch (const JsonParseError &) {
    }
    return std::nullopt;
}

QString plainText(const QByteArray &body)
{
    QString text = QString::fromUtf8(body.left(maxTextBody)).trimmed();
    if (body.size() > maxTextBody)
        text += QStringLiteral("…");
    return text;
}

QString statusText(int status)
{
    return QStringLiteral("The server answered with status %1").arg(status);
}

} // namespace

BackendError::BackendError(Kind kind, QString message, int status, QString code)
    : m_kind(kind), m_status(status), m_code(std::move(code)), m_message(std::move(message))
{
    updateWhat();
}

void BackendError::setDetails(QString details, QString hint)
{
    m_details = std::move(details);
    m_hint = std::move(hint);
}

QString BackendError::toString() const
{
    QStringList facts;
    if (m_status)
        facts << QStringLiteral("status %1").arg(m_status);
    if (!m_code.isEmpty())
        facts << QStringLiteral("code %1").arg(m_code);
    return facts.isEmpty() ? m_message : m_message + QStringLiteral(" (") + facts.join(QStringLiteral(", ")) + u')';
}

void BackendError::updateWhat()
{
    m_what = toString().toUtf8();
}

BackendError BackendError::fromHttpResponse(int status, const QByteArray &body)
{
    QString message, code, details, hint;
    if (const auto object = jsonObject(body)) {
        message = textOf((*object)["message"]);
        code = textOf((*object)["code"]);
        details = textOf((*object)["details"]);
        hint = textOf((*object)["hint"]);
        if (message.isEmpty())
            message = textOf((*object)["msg"]);
        if (message.isEmpty())
            message = textOf((*object)["error"]);
    } else if (!body.trimmed().isEmpty()) {
        message = plainText(body);
    }
    if (message.isEmpty())
        message = statusText(status);
    BackendError error(Kind::Http, message, status, code);
    error.setDetails(details, hint);
    error.setBody(body);
    return error;
}

AuthError AuthError::fromHttpResponse(int status, const QByteArray &body, const QHash<QByteArray, QByteArray> &headers)
{
    QString message, code;
    QStringList reasons;
    if (const auto object = jsonObject(body)) {
        const JsonValue &o = *object;
        // The newer shape has a text "code"; the older one an integer "code" (the status) and "error_code".
        code = o["error_code"].isString() ? o["error_code"].toString()
               : o["code"].isString()     ? o["code"].toString()
                                          : QString();
        for (const char *key : {"msg", "message", "error_description", "error"}) {
            message = textOf(o[key]);
            if (!message.isEmpty())
                break;
        }
        if (code.isEmpty() && o["error"].isString())
            code = o["error"].toString(); // OAuth-style ("invalid_grant")
        for (const JsonValue reason : o["weak_password"]["reasons"])
            reasons << reason.toString();
    } else if (!body.trimmed().isEmpty()) {
        message = plainText(body);
    }
    if (code.isEmpty())
        code = QString::fromUtf8(headers.value("x-sb-error-code"));
    if (message.isEmpty())
        message = statusText(status);
    AuthError error(Kind::Http, message, status, code);
    error.setBody(body);
    error.setWeakPasswordReasons(reasons);
    return error;
}

AuthError AuthError::fromBackendError(const BackendError &other)
{
    AuthError error(other.kind(), other.message(), other.status(), other.code());
    error.setDetails(other.details(), other.hint());
    error.setBody(other.body());
    return error;
}

bool AuthError::isInvalidCredentials() const
{
    return code() == QLatin1String("invalid_credentials") || code() == QLatin1String("invalid_grant");
}

bool AuthError::isEmailNotConfirmed() const
{
    return code() == QLatin1String("email_not_confirmed");
}

bool AuthError::isAlreadyRegistered() const
{
    return code() == QLatin1String("user_already_exists") || code() == QLatin1String("email_exists")
           || message().toLower().contains(QLatin1String("user already registered"));
}

bool AuthError::isInvalidOrExpiredCode() const
{
    return code() == QLatin1String("otp_expired") || code() == QLatin1String("flow_state_not_found")
           || code() == QLatin1String("flow_state_expired") || code() == QLatin1String("bad_code_verifier");
}

bool AuthError::isWeakPassword() const
{
    return code() == QLatin1String("weak_password");
}

std::optional<int> AuthError::minimumPasswordLength() const
{
    static const QRegularExpression atLeast(QStringLiteral("at least (\\d+) character"));
    const auto match = atLeast.match(message());
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toInt();
}

bool AuthError::isSamePassword() const
{
    return code() == QLatin1String("same_password");
}

bool AuthError::isRateLimited() const
{
    return status() == 429 || code().startsWith(QLatin1String("over_"));
}

} // namespace tallyra
