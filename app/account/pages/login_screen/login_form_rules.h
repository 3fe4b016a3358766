#pragma once

#include <QString>

#include <optional>

// The login form's own texts and field rules. The form shows these words whatever the screen around it
// does; the screen's handlers add their own messages.
namespace tallyra::login_form {

namespace text {
// Fields.
inline const QString email = QStringLiteral("Email");
inline const QString password = QStringLiteral("Password");
inline const QString confirmPassword = QStringLiteral("Confirm Password");
inline const QString confirmationCode = QStringLiteral("Confirmation Code");
inline const QString recoveryCode = QStringLiteral("Recovery Code");
// Sign-in and sign-up card.
inline const QString login = QStringLiteral("LOGIN");
inline const QString signup = QStringLiteral("SIGNUP");
inline const QString forgotPassword = QStringLiteral("Forgot Password?");
// Recovery card.
inline const QString recoverIntro = QStringLiteral("Reset your password here");
inline const QString recoverDescription = QStringLiteral("We will send a password recovery code to your email.");
inline const QString recover = QStringLiteral("RECOVER");
inline const QString back = QStringLiteral("BACK");
// Sign-up confirmation card.
inline const QString confirmSignupIntro =
    QStringLiteral("A confirmation code was sent to your email. Please enter the code to confirm your account.");
inline const QString resendCode = QStringLiteral("Resend Code");
inline const QString confirm = QStringLiteral("CONFIRM");
// Recovery confirmation card.
inline const QString confirmRecoverIntro =
    QStringLiteral("The recovery code to set a new password was sent to your email.");
inline const QString setPassword = QStringLiteral("SET PASSWORD");
// Field errors.
inline const QString invalidEmail = QStringLiteral("Invalid email!");
inline const QString passwordTooShort = QStringLiteral("Password is too short!");
inline const QString passwordsDiffer = QStringLiteral("Password do not match!");
inline const QString confirmationCodeEmpty = QStringLiteral("Confirmation code is empty");
inline const QString recoveryCodeEmpty = QStringLiteral("Recovery code is empty");
// Success notes.
inline const QString recoverySent = QStringLiteral("An email has been sent");
inline const QString accountConfirmed = QStringLiteral("Account confirmed.");
inline const QString passwordRecovered = QStringLiteral("Password recovered.");
inline const QString codeResent = QStringLiteral("A new email has been sent.");
} // namespace text

// Each rule gives the error to show under its field, or nothing when the value passes.

// Non-empty, one "@" between two runs without spaces or "@", and a "." after it.
std::optional<QString> validateEmail(const QString &email);
// More than 2 characters (sign-in, sign-up and the new password alike).
std::optional<QString> validatePassword(const QString &password);
std::optional<QString> validatePasswordConfirmation(const QString &password, const QString &confirmation);
std::optional<QString> validateConfirmationCode(const QString &code);
std::optional<QString> validateRecoveryCode(const QString &code);

} // namespace tallyra::login_form
