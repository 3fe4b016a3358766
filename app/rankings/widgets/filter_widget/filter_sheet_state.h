#pragma once

#include "core/json_value.h"

#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace tallyra {

// The working selection of one filter sheet: the year, then (as the sheet's kind asks) the college and
// the department, each chosen from the list the level above gives in the breakdown. Each choice clears the
// levels below it; a level is shown once the level above is chosen and the breakdown lists it, and the
// buttons once every level the sheet asks for is chosen. Every opening of a sheet starts empty.
class FilterSheetState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Kind kind READ kind WRITE setKind NOTIFY kindChanged)
    Q_PROPERTY(QStringList years READ years WRITE setYears NOTIFY yearsChanged)
    // The breakdown of the kind's procedure (year → colleges, year → departments, or year → college →
    // departments); anything else lists nothing below the year.
    Q_PROPERTY(QVariant breakdown READ breakdownVariant WRITE setBreakdownVariant NOTIFY yearsChanged)
    Q_PROPERTY(QString year READ year NOTIFY choicesChanged)
    Q_PROPERTY(QString college READ college NOTIFY choicesChanged)
    Q_PROPERTY(QString department READ department NOTIFY choicesChanged)
    Q_PROPERTY(QStringList colleges READ colleges NOTIFY choicesChanged)
    Q_PROPERTY(QStringList departments READ departments NOTIFY choicesChanged)
    Q_PROPERTY(bool collegeSectionShown READ collegeSectionShown NOTIFY choicesChanged)
    Q_PROPERTY(bool departmentSectionShown READ departmentSectionShown NOTIFY choicesChanged)
    Q_PROPERTY(bool buttonsShown READ buttonsShown NOTIFY choicesChanged)
    // Bumped whenever a level's dropdown must start over with nothing chosen (a choice above it, a reset).
    Q_PROPERTY(int yearGeneration READ yearGeneration NOTIFY choicesChanged)
    Q_PROPERTY(int collegeGeneration READ collegeGeneration NOTIFY choicesChanged)
    Q_PROPERTY(int departmentGeneration READ departmentGeneration NOTIFY choicesChanged)

public:
    enum Kind { Year, YearCollege, YearDepartment, YearCollegeDepartment };
    Q_ENUM(Kind)

    using QObject::QObject;

    // The sheet the chosen filter kinds ("Year", "College", "Department") open.
    static Kind kindFor(const QStringList &chosenKinds);

    Kind kind() const { return m_kind; }
    void setKind(Kind kind);
    QStringList years() const { return m_years; }
    void setYears(const QStringList &years);
    JsonValue breakdown() const { return m_breakdown; }
    void setBreakdown(const JsonValue &breakdown);
    QVariant breakdownVariant() const { return QVariant::fromValue(m_breakdown); }
    void setBreakdownVariant(const QVariant &breakdown) { setBreakdown(breakdown.value<JsonValue>()); }

    QString year() const { return m_year; }
    QString college() const { return m_college; }
    QString department() const { return m_department; }
    QStringList colleges() const { return m_colleges; }
    QStringList departments() const { return m_departments; }
    bool collegeSectionShown() const { return m_collegeSectionShown; }
    bool departmentSectionShown() const { return m_departmentSectionShown; }
    bool buttonsShown() const;
    int yearGeneration() const { return m_yearGeneration; }
    int collegeGeneration() const { return m_collegeGeneration; }
    int departmentGeneration() const { return m_departmentGeneration; }

    // A choice in one of the dropdowns; an empty value clears that level.
    Q_INVOKABLE void chooseYear(const QString &year);
    Q_INVOKABLE void chooseCollege(const QString &college);
    Q_INVOKABLE void chooseDepartment(const QString &department);
    // "Reset": nothing chosen, only the year shown.
    Q_INVOKABLE void reset();
    // What "Apply" gives: the chosen values, "KU" and "All" for the levels the sheet does not ask for.
    Q_INVOKABLE QVariantMap selection() const;

Q_SIGNALS:
    void kindChanged();
    void yearsChanged();
    void choicesChanged();

private:
    bool asksCollege() const { return m_kind == YearCollege || m_kind == YearCollegeDepartment; }
    bool asksDepartment() const { return m_kind == YearDepartment || m_kind == YearCollegeDepartment; }
    void clearBelowYear();

    Kind m_kind = Year;
    QStringList m_years;
    JsonValue m_breakdown;
    QString m_year;
    QString m_college;
    QString m_department;
    QStringList m_colleges;
    QStringList m_departments;
    bool m_collegeSectionShown = false;
    bool m_departmentSectionShown = false;
    int m_yearGeneration = 0;
    int m_collegeGeneration = 0;
    int m_departmentGeneration = 0;
};

} // namespace tallyra
