#pragma once

#include "main/screen_controller.h"
#include "student_record.h"

#include <QString>
#include <QTimer>
#include <QVariant>

namespace tallyra {

// The student's main screen: fetches his record (after making sure the backend has prepared his data),
// hands copies of it to the profile, results and home tabs, and remembers the tab shown. When the record
// cannot be had (the fetch failed, or did not end within `patienceMs`) the screen says so, keeps its tabs'
// bar and the hub (so sign-out stays in reach), tries again when asked, and by itself every
// `retryIntervalMs` (so the record comes once the backend can be reached again) unless the hall ticket
// number itself is unusable.
class StudentMainScreenState : public tallyra::ScreenController {
    Q_OBJECT
    QML_ELEMENT

    // The screen's input; the name it is also given is taken from the record instead.
    Q_PROPERTY(QString hallTicketNumber MEMBER m_hallTicketNumber NOTIFY inputsChanged)

    // True once the record has come and the tabs can be shown.
    Q_PROPERTY(bool ready READ ready NOTIFY recordChanged)
    // True while the record could not be had; false again once it comes.
    Q_PROPERTY(bool unavailable READ unavailable NOTIFY unavailableChanged)
    // How long the screen waits for the record before it says it could not load it (the fetch goes on),
    // and how long after a failure without a verdict it asks again by itself.
    Q_PROPERTY(int patienceMs READ patienceMs WRITE setPatienceMs NOTIFY timingChanged)
    Q_PROPERTY(int retryIntervalMs READ retryIntervalMs WRITE setRetryIntervalMs NOTIFY timingChanged)
    Q_PROPERTY(int selectedTab READ selectedTab NOTIFY selectedTabChanged)

    // The profile tab's map and the results tab's map (JsonValues, for the tabs' controllers).
    Q_PROPERTY(QVariant profile READ profile NOTIFY recordChanged)
    Q_PROPERTY(QVariant results READ results NOTIFY recordChanged)

    // The signed-in user, taken when the screen is created.
    Q_PROPERTY(QString userId READ userId CONSTANT)
    Q_PROPERTY(QString email READ email CONSTANT)
    Q_PROPERTY(QString avatarAddress READ avatarAddress CONSTANT)

    // The home tab's texts from the record.
    Q_PROPERTY(QString studentName READ studentName NOTIFY recordChanged)
    Q_PROPERTY(QString studentHallTicketNumber READ studentHallTicketNumber NOTIFY recordChanged)
    Q_PROPERTY(QString activeYear READ activeYear NOTIFY recordChanged)
    Q_PROPERTY(QString activeSemester READ activeSemester NOTIFY recordChanged)
    Q_PROPERTY(QString departmentName READ departmentName NOTIFY recordChanged)
    Q_PROPERTY(QString gender READ gender NOTIFY recordChanged)

public:
    explicit StudentMainScreenState(QObject *parent = nullptr);

    bool ready() const { return m_ready; }
    bool unavailable() const { return m_unavailable; }
    int patienceMs() const { return m_patience.interval(); }
    void setPatienceMs(int ms);
    int retryIntervalMs() const { return m_retry.interval(); }
    void setRetryIntervalMs(int ms);
    int selectedTab() const { return m_selectedTab; }
    QVariant profile() const { return QVariant::fromValue(m_record.profile); }
    QVariant results() const { return QVariant::fromValue(m_record.results); }
    QString userId() const { return m_userId; }
    QString email() const { return m_email; }
    QString avatarAddress() const { return m_avatarAddress; }
    QString studentName() const { return m_record.name; }
    QString studentHallTicketNumber() const { return m_record.hallTicketNumber; }
    QString activeYear() const { return m_record.activeYear; }
    QString activeSemester() const { return m_record.activeSemester; }
    QString departmentName() const { return m_record.departmentName; }
    QString gender() const;

    // The bottom bar's choice.
    Q_INVOKABLE void selectTab(int index);
    // "Try again" on the could-not-load notice: a new fetch at once.
    Q_INVOKABLE void retry();

    // The analytics name of a tab ("ProfileScreen", "ResultsScreen", "HomeScreen").
    static QString tabName(int index);

Q_SIGNALS:
    void inputsChanged();
    void recordChanged();
    void unavailableChanged();
    void timingChanged();
    void selectedTabChanged();

protected:
    // Takes the signed-in user and starts the record fetch.
    void start() override;

private:
    // One attempt at the record; only the latest attempt's failure counts, any attempt's record does.
    void _load();
    QCoro::Task<void> _fetchStudentData(int attempt);
    // The edge function that prepares the user's data; false when it failed.
    QCoro::Task<bool> _updateSource(int attempt);
    void _onPageChanged(int index);
    // `retryLater`: the screen asks again by itself after `retryIntervalMs`.
    void _fail(int attempt, const QString &error, bool retryLater);
    void _setUnavailable(bool unavailable);

    QString m_hallTicketNumber;
    QString m_userId;
    QString m_email;
    QString m_avatarAddress;
    StudentRecord m_record;
    bool m_ready = false;
    bool m_unavailable = false;
    int m_attempt = 0;
    QTimer m_patience;
    QTimer m_retry;
    int m_selectedTab = 0;
};

} // namespace tallyra
