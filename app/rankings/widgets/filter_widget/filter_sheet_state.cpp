#include "filter_sheet_state.h"

#include "filter_selection.h"

#include <optional>

namespace tallyra {

namespace {

// The strings of an array, in order; nothing when it is no array of strings.
std::optional<QStringList> strings(const JsonValue &array)
{
    if (!array.isArray())
        return std::nullopt;
    QStringList list;
    for (const JsonValue &element : array) {
        if (!element.isString())
            return std::nullopt;
        list << element.toString();
    }
    return list;
}

// The keys of an object, in order; nothing when it is no object.
std::optional<QStringList> keys(const JsonValue &object)
{
    if (!object.isObject())
        return std::nullopt;
    return object.keys();
}

} // namespace

FilterSheetState::Kind FilterSheetState::kindFor(const QStringList &chosenKinds)
{
    const bool college = chosenKinds.contains(QStringLiteral("College"));
    const bool department = chosenKinds.contains(QStringLiteral("Department"));
    if (college && department)
        return YearCollegeDepartment;
    if (college)
        return YearCollege;
    if (department)
        return YearDepartment;
    return Year;
}

void FilterSheetState::setKind(Kind kind)
{
    if (kind == m_kind)
        return;
    m_kind = kind;
    Q_EMIT kindChanged();
    reset();
}

void FilterSheetState::setYears(const QStringList &years)
{
    if (years == m_years)
        return;
    m_years = years;
    Q_EMIT yearsChanged();
}

void FilterSheetState::setBreakdown(const JsonValue &breakdown)
{
    m_breakdown = breakdown;
    Q_EMIT yearsChanged();
}

bool FilterSheetState::buttonsShown() const
{
    if (m_year.isEmpty())
        return false;
    switch (m_kind) {
    case Year:
        return true;
    case YearCollege:
        return m_collegeSectionShown && !m_college.isEmpty();
    case YearDepartment:
        return m_departmentSectionShown && !m_department.isEmpty();
    case YearCollegeDepartment:
        return m_collegeSectionShown && m_departmentSectionShown && !m_department.isEmpty();
    }
    return false;
}

void FilterSheetState::clearBelowYear()
{
    m_college.clear();
    m_department.clear();
    m_colleges.clear();
    m_departments.clear();
    m_collegeSectionShown = false;
    m_departmentSectionShown = false;
    ++m_collegeGeneration;
    ++m_departmentGeneration;
}

void FilterSheetState::chooseYear(const QString &year)
{
    m_year = year;
    clearBelowYear();
    if (!year.isEmpty()) {
        const JsonValue underYear = m_breakdown.value(year);
        if (m_kind == YearCollege) {
            if (const auto list = strings(underYear)) {
                m_colleges = *list;
                m_collegeSectionShown = true;
            }
        } else if (m_kind == YearDepartment) {
            if (const auto list = strings(underYear)) {
                m_departments = *list;
                m_departmentSectionShown = true;
            }
        } else if (m_kind == YearCollegeDepartment) {
            if (const auto list = keys(underYear)) {
                m_colleges = *list;
                m_collegeSectionShown = true;
            }
        }
    }
    Q_EMIT choicesChanged();
}

void FilterSheetState::chooseCollege(const QString &college)
{
    if (!m_collegeSectionShown)
        return;
    m_college = college;
    if (m_kind == YearCollegeDepartment) {
        m_department.clear();
        ++m_departmentGeneration;
        // The section shows at once; its list follows from the lookup (the placeholder bar until then).
        m_departmentSectionShown = !college.isEmpty();
        if (const auto list = keys(m_breakdown.value(m_year).value(college)))
            m_departments = *list;
    }
    Q_EMIT choicesChanged();
}

void FilterSheetState::chooseDepartment(const QString &department)
{
    if (!m_departmentSectionShown)
        return;
    m_department = department;
    Q_EMIT choicesChanged();
}

void FilterSheetState::reset()
{
    m_year.clear();
    ++m_yearGeneration;
    clearBelowYear();
    Q_EMIT choicesChanged();
}

QVariantMap FilterSheetState::selection() const
{
    return filters::selection(m_year, asksCollege() ? m_college : filters::wholeUniversity,
                              asksDepartment() ? m_department : filters::allDepartments);
}

} // namespace tallyra
