#pragma once

#include "main/screen_controller.h"

#include <QString>

namespace tallyra {

// The main screen of a user who is not a student: the home hub with demo values, shown at once, while
// the backend prepares the user's data in the background.
class OtherMainScreenState : public tallyra::ScreenController {
    Q_OBJECT
    QML_ELEMENT

    // Known once the screen starts, after the view's bindings first read them: hence notified.
    Q_PROPERTY(QString userId READ userId NOTIFY userChanged)
    Q_PROPERTY(QString email READ email NOTIFY userChanged)
    // The demo hall ticket number every user who is not a student carries.
    Q_PROPERTY(QString demoHallTicketNumber READ demoHallTicketNumber CONSTANT)

public:
    using ScreenController::ScreenController;

    QString userId() const { return m_userId; }
    QString email() const { return m_email; }
    static QString demoHallTicketNumber();

Q_SIGNALS:
    void userChanged();

protected:
    void start() override;

private:
    // Nobody waits for it and its failures only reach the debug log.
    QCoro::Task<void> _checkX();

    QString m_userId;
    QString m_email;
};

} // namespace tallyra
