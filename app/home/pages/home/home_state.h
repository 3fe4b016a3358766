#pragma once

#include "main/screen_controller.h"

#include <QString>

namespace tallyra {

// The hub's actions. Every tile and drawer entry counts its use (backend counter, then analytics event)
// before it acts; sign-out ends the session everywhere and returns to the onboarding pages.
class HomeState : public tallyra::ScreenController {
    Q_OBJECT
    QML_ELEMENT

    // The hub's inputs, as the main screen gives them.
    Q_PROPERTY(QString uid MEMBER m_uid NOTIFY inputsChanged)
    Q_PROPERTY(QString hallTicketNumber MEMBER m_hallTicketNumber NOTIFY inputsChanged)
    Q_PROPERTY(QString activeYear MEMBER m_activeYear NOTIFY inputsChanged)
    Q_PROPERTY(QString activeSemester MEMBER m_activeSemester NOTIFY inputsChanged)
    Q_PROPERTY(QString department MEMBER m_department NOTIFY inputsChanged)
    Q_PROPERTY(bool isStudent MEMBER m_isStudent NOTIFY inputsChanged)

    // The profile card's lines: "2nd Year/ 3rd Semester", "CSE : 2020 - 2024".
    Q_PROPERTY(QString yearLine READ yearLine NOTIFY inputsChanged)
    Q_PROPERTY(QString batchLine READ batchLine NOTIFY inputsChanged)

    // True from "Proceed" until the sign-out has finished.
    Q_PROPERTY(bool signingOut READ signingOut NOTIFY signingOutChanged)

public:
    using ScreenController::ScreenController;

    bool signingOut() const { return m_signingOut; }
    QString yearLine() const;
    QString batchLine() const;

    // A tile by its label ("SGPA Calculator", "Colleges", …): counter, event, then its screen.
    Q_INVOKABLE void openTile(const QString &label);
    // The drawer's entries.
    Q_INVOKABLE void shareWithFriends();
    Q_INVOKABLE void openDevelopers();
    Q_INVOKABLE void openAbout();
    // "Logout" in the drawer: only its event; the view then asks for confirmation.
    Q_INVOKABLE void logoutPressed();
    // "Proceed" in the confirmation: the "logout" counter, then the sign-out.
    Q_INVOKABLE void logout();

Q_SIGNALS:
    void inputsChanged();
    void signingOutChanged();

private:
    void _logFeatureUsage(const QString &feature);
    QCoro::Task<void> _share();
    QCoro::Task<void> _logout();

    QString m_uid;
    QString m_hallTicketNumber;
    QString m_activeYear;
    QString m_activeSemester;
    QString m_department;
    bool m_isStudent = false;
    bool m_signingOut = false;
};

} // namespace tallyra
