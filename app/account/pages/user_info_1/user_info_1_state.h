#pragma once

#include "enrolment_choices.h"
#include "main/screen_controller.h"

#include <QStringList>

namespace tallyra {

// The first enrolment page: loads the enrolment tree once, walks the student through year, college and
// department, and on "Next" remembers the choices and opens the second page with the hall ticket prefix.
class UserInfo1State : public tallyra::ScreenController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList years READ years NOTIFY choicesChanged)
    Q_PROPERTY(QStringList colleges READ colleges NOTIFY choicesChanged)
    Q_PROPERTY(QStringList departments READ departments NOTIFY choicesChanged)
    // Empty while nothing is chosen at that level.
    Q_PROPERTY(QString year READ year NOTIFY choicesChanged)
    Q_PROPERTY(QString college READ college NOTIFY choicesChanged)
    Q_PROPERTY(QString department READ department NOTIFY choicesChanged)
    Q_PROPERTY(bool collegeSectionShown READ collegeSectionShown NOTIFY choicesChanged)
    Q_PROPERTY(bool departmentSectionShown READ departmentSectionShown NOTIFY choicesChanged)
    Q_PROPERTY(bool nextShown READ nextShown NOTIFY choicesChanged)
    // Bumped by every year (college) choice: the view builds a fresh college (department) dropdown for it.
    Q_PROPERTY(int collegeGeneration READ collegeGeneration NOTIFY choicesChanged)
    Q_PROPERTY(int departmentGeneration READ departmentGeneration NOTIFY choicesChanged)

public:
    using ScreenController::ScreenController;

    Q_INVOKABLE void chooseYear(const QString &year);
    Q_INVOKABLE void chooseCollege(const QString &college);
    Q_INVOKABLE void chooseDepartment(const QString &department);
    // "Next": remembers year, college and department and opens the second page with the prefix.
    Q_INVOKABLE void next();

    QStringList years() const { return m_choices.years(); }
    QStringList colleges() const { return m_choices.colleges(); }
    QStringList departments() const { return m_choices.departments(); }
    QString year() const { return m_choices.year(); }
    QString college() const { return m_choices.college(); }
    QString department() const { return m_choices.department(); }
    bool collegeSectionShown() const { return m_choices.collegeSectionShown(); }
    bool departmentSectionShown() const { return m_choices.departmentSectionShown(); }
    bool nextShown() const { return m_choices.nextShown(); }
    int collegeGeneration() const { return m_collegeGeneration; }
    int departmentGeneration() const { return m_departmentGeneration; }

Q_SIGNALS:
    void choicesChanged();

protected:
    // Fetches the tree.
    void start() override;

private:
    QCoro::Task<void> _fetchData();
    void _saveChoices(QString year, QString college, QString department);

    EnrolmentChoices m_choices;
    int m_collegeGeneration = 0;
    int m_departmentGeneration = 0;
};

} // namespace tallyra
