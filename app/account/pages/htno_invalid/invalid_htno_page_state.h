#pragma once

#include "main/screen_controller.h"

#include <QString>

namespace tallyra {

// The page for a hall ticket number the backend did not confirm: back to the digits, away to the
// onboarding pages, or a report of the number to the maintainers.
class InvalidHtnoPageState : public tallyra::ScreenController {
    Q_OBJECT
    QML_ELEMENT
    // The number that failed validation.
    Q_PROPERTY(QString hallTicketNumber READ hallTicketNumber WRITE setHallTicketNumber NOTIFY hallTicketNumberChanged)

public:
    using ScreenController::ScreenController;

    QString hallTicketNumber() const { return m_hallTicketNumber; }
    void setHallTicketNumber(const QString &number);

    // "Update" on the page: back to the second enrolment page to correct the digits.
    Q_INVOKABLE void update();
    // "Exit" in the confirmation dialog: the onboarding pages on top; the enrolment pages stay beneath.
    Q_INVOKABLE void exitToOnboarding();
    // "Yes" in the report dialog: sends the report without waiting for it and confirms at once.
    Q_INVOKABLE void reportIssue();

Q_SIGNALS:
    void hallTicketNumberChanged();

private:
    QCoro::Task<void> _reportIssue(QString number);

    QString m_hallTicketNumber;
};

} // namespace tallyra
