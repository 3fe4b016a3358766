#include "login_form_rules.h"

#include <QRegularExpression>

namespace tallyra::login_form {

std::optional<QString> validateEmail(const QString &email)
{
    static const QRegularExpression pattern(QStringLiteral("^[^\\s@]+@[^\\s@]+\\.[^\\s@]+$"));
    if (email.isEmpty() || !pattern.match(email).hasMatch())
        return text::invalidEmail;
    return std::nullopt;
}

std::optional<QString> validatePassword(const QString &password)
{
    if (password.size() <= 2)
        return text::passwordTooShort;
    return std::nullopt;
}

std::optional<QString> validatePasswordConfirmation(const QString &password, const QString &confirmation)
{
    if (confirmation != password)
        return text::passwordsDiffer;
    return std::nullopt;
}

std::optional<QString> validateConfirmationCode(const QString &code)
{
    if (code.isEmpty())
        return text::confirmationCodeEmpty;
    return std::nullopt;
}

std::optional<QString> validateRecoveryCode(const QString &code)
{
    if (code.isEmpty())
        return text::recoveryCodeEmpty;
    return std::nullopt;
}

} // namespace tallyra::login_form
