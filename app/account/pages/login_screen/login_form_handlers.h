#pragma once

#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

namespace tallyra {

// What the login form asks of the screen that hosts it. Each step answers nothing on success or the
// error text the form shows; the form only decides which card comes next.
class LoginFormHandlers {
public:
    virtual ~LoginFormHandlers() = default;

    // "LOGIN" in sign-in mode.
    virtual QCoro::Task<std::optional<QString>> login(QString email, QString password) = 0;
    // "SIGNUP" in sign-up mode.
    virtual QCoro::Task<std::optional<QString>> signup(QString email, QString password) = 0;
    // After a successful sign-up: true opens the sign-up confirmation card.
    virtual QCoro::Task<bool> signupConfirmationRequired(QString email, QString password) = 0;
    // "CONFIRM" on the sign-up confirmation card.
    virtual QCoro::Task<std::optional<QString>> confirmSignup(QString code, QString email) = 0;
    // "Resend Code".
    virtual QCoro::Task<std::optional<QString>> resendCode(QString email) = 0;
    // "RECOVER".
    virtual QCoro::Task<std::optional<QString>> recoverPassword(QString email) = 0;
    // "SET PASSWORD".
    virtual QCoro::Task<std::optional<QString>> confirmRecover(QString code, QString email, QString password) = 0;
    // After a successful sign-in, once the form's closing animation has finished.
    virtual void submitAnimationCompleted() = 0;
};

} // namespace tallyra
