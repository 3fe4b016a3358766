#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <exception>
#include <optional>

namespace tallyra {

// A failed backend call, typed so that a caller can choose the product's words for it.
class BackendError : public std::exception {
public:
    enum class Kind {
        Http,    // the service answered with an error status; status(), code(), message() tell which
        Network, // no answer: connection refused, reset, host unknown, reply cut short
        Timeout, // no answer within the bound
        Decode,  // an answer that is not the JSON it should be
        Config,  // the client is not set up (no backend URL or key)
        Usage,   // the call cannot be made as asked (no session for a call that needs one, bad argument)
    };

    BackendError(Kind kind, QString message, int status = 0, QString code = {});

    Kind kind() const { return m_kind; }
    // The HTTP status, or 0 when there was no answer.
    int status() const { return m_status; }
    // The service's own error code: a SQLSTATE or PGRSTnnn for procedures, an auth error code such as
    // "invalid_credentials" for the auth service; empty when the service gave none.
    const QString &code() const { return m_code; }
    const QString &message() const { return m_message; }
    const QString &details() const { return m_details; }
    const QString &hint() const { return m_hint; }
    // The raw body of an error answer.
    const QByteArray &body() const { return m_body; }

    bool isHttp() const { return m_kind == Kind::Http; }
    bool isTimeout() const { return m_kind == Kind::Timeout; }
    // No usable answer came back (network failure or timeout).
    bool isNetwork() const { return m_kind == Kind::Network || m_kind == Kind::Timeout; }
    // No answer, a server fault or too many requests: no verdict on the call, which may pass when asked
    // again later.
    bool isTransient() const { return isNetwork() || (isHttp() && (m_status >= 500 || m_status == 429)); }

    // "message (status 404, code PGRST202)"; what() gives the same text.
    QString toString() const;
    const char *what() const noexcept override { return m_what.constData(); }

    void setDetails(QString details, QString hint);
    void setBody(QByteArray body) { m_body = std::move(body); }

    // The error of a non-2xx answer of the procedure or function endpoints (PostgREST's four keys, the
    // gateway's {message, hint}, the functions runtime's {code, message}; plain text otherwise).
    static BackendError fromHttpResponse(int status, const QByteArray &body);

protected:
    void updateWhat();

private:
    Kind m_kind;
    int m_status;
    QString m_code;
    QString m_message;
    QString m_details;
    QString m_hint;
    QByteArray m_body;
    QByteArray m_what;
};

// An error of the authentication service. Both of its body shapes are read (error_code/msg and
// code/message), and the OAuth-style error/error_description of older servers.
class AuthError : public BackendError {
public:
    using BackendError::BackendError;

    static AuthError fromHttpResponse(int status, const QByteArray &body,
                                      const QHash<QByteArray, QByteArray> &headers = {});
    static AuthError fromBackendError(const BackendError &error);

    // The reasons of a weak-password refusal ("length", "characters", "pwned").
    const QStringList &weakPasswordReasons() const { return m_weakPasswordReasons; }
    void setWeakPasswordReasons(QStringList reasons) { m_weakPasswordReasons = std::move(reasons); }

    // Questions the account screens ask of a failure.
    bool isInvalidCredentials() const;
    bool isEmailNotConfirmed() const;
    // The address already has an account ("user_already_exists", "email_exists", or the message
    // "User already registered").
    bool isAlreadyRegistered() const;
    // A one-time code that is wrong, used or expired.
    bool isInvalidOrExpiredCode() const;
    bool isWeakPassword() const;
    // The shortest password the service accepts, when its refusal names it ("... at least 6 characters").
    std::optional<int> minimumPasswordLength() const;
    bool isSamePassword() const;
    bool isRateLimited() const;

private:
    QStringList m_weakPasswordReasons;
};

} // namespace tallyra
