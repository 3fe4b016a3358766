#include "filter_selection.h"

#include "backend/value_conventions.h"

namespace tallyra::filters {

QVariantMap initialSelection(const QString &hallTicketNumber)
{
    const QString year = hallTicketNumber.size() >= 6 ? QStringLiteral("20") + hallTicketNumber.mid(4, 2) : QString();
    return selection(year, wholeUniversity, allDepartments);
}

QVariantMap selection(const QString &year, const QString &college, const QString &department)
{
    return {{yearKey, year}, {collegeKey, college}, {departmentKey, department}};
}

QString gpaStatusForTab(int tabIndex)
{
    return tabIndex == 0 ? gpa_status::cgpa : gpa_status::semester(tabIndex);
}

std::optional<RpcCall> procedureFor(Family family, const QVariantMap &selection)
{
    const QString year = selection.value(yearKey).toString();
    const QString college = selection.value(collegeKey).toString();
    const QString department = selection.value(departmentKey).toString();
    const bool narrowedToCollege = college != wholeUniversity;
    const bool narrowedToDepartment = department != allDepartments;
    const QString gpaStatus = selection.value(gpaStatusKey).toString();

    switch (family) {
    case Family::CollegeRanking:
        if (narrowedToCollege)
            return std::nullopt;
        return narrowedToDepartment ? rpc::collegeranking_yd(year, department, gpaStatus)
                                    : rpc::collegeranking_y(year, gpaStatus);
    case Family::DepartmentRanking:
        if (narrowedToDepartment)
            return std::nullopt;
        return narrowedToCollege ? rpc::departmentranking_yc(year, college, gpaStatus)
                                 : rpc::departmentranking_y(year, gpaStatus);
    case Family::StudentRanking: {
        const QString performance = selection.value(performanceStatusKey).toString();
        if (narrowedToCollege && narrowedToDepartment)
            return rpc::studentranking_pycd(performance, year, college, department, gpaStatus);
        if (narrowedToCollege)
            return rpc::studentranking_pyc(performance, year, college, gpaStatus);
        if (narrowedToDepartment)
            return rpc::studentranking_pyd(performance, year, department, gpaStatus);
        return rpc::studentranking_py(performance, year, gpaStatus);
    }
    case Family::SubjectAnalytics: {
        const QString semester = selection.value(semNumKey).toString();
        if (narrowedToCollege && narrowedToDepartment)
            return rpc::subjectanalytics_ycd(year, college, department, semester);
        if (narrowedToCollege)
            return rpc::subjectanalytics_yc(year, college, semester);
        if (narrowedToDepartment)
            return rpc::subjectanalytics_yd(year, department, semester);
        return rpc::subjectanalytics_y(year, semester);
    }
    case Family::SemesterRanking:
        if (narrowedToCollege && narrowedToDepartment)
            return rpc::semesterranking_ycd(year, college, department);
        if (narrowedToCollege)
            return rpc::semesterranking_yc(year, college);
        if (narrowedToDepartment)
            return rpc::semesterranking_yd(year, department);
        return rpc::semesterranking_y(year);
    case Family::StudentBody:
        if (narrowedToCollege && narrowedToDepartment)
            return rpc::studentbody_ycd(year, college, department);
        if (narrowedToCollege)
            return rpc::studentbody_yc(year, college);
        if (narrowedToDepartment)
            return rpc::studentbody_yd(year, department);
        return rpc::studentbody_y(year);
    }
    return std::nullopt;
}

} // namespace tallyra::filters
