#include "enrolment_choices.h"

namespace tallyra {

void EnrolmentChoices::setTree(const JsonValue &tree)
{
    if (!tree.isObject())
        return;
    m_tree = tree;
    m_years = tree.keys();
}

void EnrolmentChoices::chooseYear(const QString &year)
{
    m_year = year;
    m_college.clear();
    m_department.clear();
    m_colleges.clear();
    m_departments.clear();
    m_collegeSectionShown = false;
    m_departmentSectionShown = false;
    m_nextShown = false;

    const JsonValue colleges = m_tree.value(year);
    if (!colleges.isObject())
        return;
    m_colleges = colleges.keys();
    m_collegeSectionShown = true;
}

void EnrolmentChoices::chooseCollege(const QString &college)
{
    m_college = college;
    m_department.clear();
    m_departments.clear();
    m_departmentSectionShown = true;
    m_nextShown = false;

    const JsonValue departments = m_tree.value(m_year).value(college);
    if (departments.isObject())
        m_departments = departments.keys();
}

void EnrolmentChoices::chooseDepartment(const QString &department)
{
    m_department = department;
    m_nextShown = true;
}

std::optional<QString> EnrolmentChoices::prefix() const
{
    if (m_year.isEmpty() || m_college.isEmpty() || m_department.isEmpty())
        return std::nullopt;
    const JsonValue value = m_tree.value(m_year).value(m_college).value(m_department);
    if (value.isString())
        return value.toString();
    if (value.isInteger())
        return QString::number(value.toInteger());
    return std::nullopt;
}

} // namespace tallyra
