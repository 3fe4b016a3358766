#pragma once

#include "core/json_value.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace tallyra {

// What the first enrolment page shows and remembers, over the tree of `fetch_ycd`
// (year → college → department → hall ticket prefix): the lists at each level in the tree's own order,
// the chosen path, and which sections are shown. Each choice clears everything below it, so a department
// can never belong to another year's college.
class EnrolmentChoices {
public:
    // The tree as received; anything but an object leaves the page with no years (the placeholder stays).
    void setTree(const JsonValue &tree);
    bool hasTree() const { return m_tree.isObject(); }

    // 1. Clears college and department and hides everything below the year; then lists the year's
    //    colleges and shows their section (a year missing from the tree leaves it hidden).
    void chooseYear(const QString &year);
    // 2. Clears the department, shows its section at once and hides "Next"; then lists the departments.
    void chooseCollege(const QString &college);
    // 3. Shows "Next".
    void chooseDepartment(const QString &department);

    // The prefix at the chosen year → college → department: the text there (digits sent as a number are
    // taken as their text too); empty when the path is incomplete or leads to anything else.
    std::optional<QString> prefix() const;

    const QStringList &years() const { return m_years; }
    const QStringList &colleges() const { return m_colleges; }
    const QStringList &departments() const { return m_departments; }
    // Empty while nothing is chosen at that level.
    const QString &year() const { return m_year; }
    const QString &college() const { return m_college; }
    const QString &department() const { return m_department; }
    bool collegeSectionShown() const { return m_collegeSectionShown; }
    bool departmentSectionShown() const { return m_departmentSectionShown; }
    bool nextShown() const { return m_nextShown; }

private:
    JsonValue m_tree;
    QStringList m_years;
    QStringList m_colleges;
    QStringList m_departments;
    QString m_year;
    QString m_college;
    QString m_department;
    bool m_collegeSectionShown = false;
    bool m_departmentSectionShown = false;
    bool m_nextShown = false;
};

} // namespace tallyra
