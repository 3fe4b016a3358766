#pragma once

#include "main/screen_controller.h"
#include "student_record.h"

#include <QString>
#include <QVariant>

namespace tallyra {

// The student's main screen: fetches his record once (after making sure the backend has prepared his
// data), hands copies of it to the profile, results and home tabs, and remembers the tab shown. A failed
// fetch leaves the screen on its placeholder for good: nothing is retried.
class StudentMainScreenState : public tallyra::ScreenController {
    Q_OBJECT
    QML_ELEMENT

    // The screen's input; the name it is also given is taken from the record instead.
    Q_PROPERTY(QString hallTicketNumber MEMBER m_hallTicketNumber NOTIFY inputsChanged)

    // True once the record has come and the tabs can be shown.
    Q_PROPERTY(bool ready READ ready NOTIFY recordChanged)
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

    // The analytics name of a tab ("ProfileScreen", "ResultsScreen", "HomeScreen").
    static QString tabName(int index);

Q_SIGNALS:
    void inputsChanged();
    void recordChanged();
    void selectedTabChanged();

protected:
    // Takes the signed-in user and starts the record fetch.
    void start() override;

private:
    QCoro::Task<void> _fetchStudentData();
    // The edge function that prepares the user's data; false when it failed.
    QCoro::Task<bool> _updateSource();
    void _onPageChanged(int index);
    void _fail(const QString &error);

    QString m_hallTicketNumber;
    QString m_userId;
    QString m_email;
    QString m_avatarAddress;
    StudentRecord m_record;
    bool m_ready = false;
    int m_selectedTab = 0;
};

} // namespace tallyra
