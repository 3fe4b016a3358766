#pragma once

#include "core/json_value.h"
#include "main/screen_controller.h"

#include <QString>
#include <optional>

namespace tallyra {

// The second enrolment page: completes the hall ticket number from the prefix and the last three digits,
// asks the backend whether it exists, and goes on to the login screen with the student's name, or to
// the page for an unrecognised number.
class UserInfo2State : public tallyra::ScreenController {
    Q_OBJECT
    QML_ELEMENT
    // The first nine digits, given by the first enrolment page.
    Q_PROPERTY(QString prefix READ prefix WRITE setPrefix NOTIFY prefixChanged)
    // The prefix and the last completed digits; empty until the input was completed once.
    Q_PROPERTY(QString fullNumber READ fullNumber NOTIFY fullNumberChanged)
    // True while the backend is being asked (a second " Next " then does nothing).
    Q_PROPERTY(bool validating READ loading NOTIFY loadingChanged)

public:
    using ScreenController::ScreenController;

    // The student's name when the answer of `check_htno_exists` confirms the number (`status` true);
    // empty for any other answer.
    static std::optional<QString> confirmedName(const JsonValue &answer);

    QString prefix() const { return m_prefix; }
    void setPrefix(const QString &prefix);
    QString fullNumber() const { return m_fullNumber; }

    // The digit input is full.
    Q_INVOKABLE void digitsCompleted(const QString &digits);
    // " Next ": validates the last completed number.
    Q_INVOKABLE void validate();
    // "Previous": a fresh first enrolment page on top of this one.
    Q_INVOKABLE void previous();

Q_SIGNALS:
    void prefixChanged();
    void fullNumberChanged();

private:
    QCoro::Task<void> _validate();

    QString m_prefix;
    QString m_fullNumber;
    std::optional<JsonValue> m_validationResult;
};

} // namespace tallyra
