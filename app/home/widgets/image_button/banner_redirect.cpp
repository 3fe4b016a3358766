#include "banner_redirect.h"

#include <QHash>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace tallyra {

bool isWebLink(const QString &redirect)
{
    return redirect.startsWith(u"http://"_s) || redirect.startsWith(u"https://"_s);
}

std::optional<Destination> bannerDestination(const QString &redirect, const StoredUser &user)
{
    using Open = std::function<Destination(const StoredUser &)>;
    const auto byNumber = [](Destination (*open)(const QString &)) {
        return [open](const StoredUser &user) { return open(user.hallTicketNumber); };
    };
    static const QHash<QString, Open> screens{
        {u"SgpaCalculator"_s, byNumber(destination::sgpaCalculator)},
        {u"CgpaCalculator"_s, byNumber(destination::cgpaCalculator)},
        {u"SearchStudentScreen"_s,
         [](const StoredUser &user) {
             return destination::searchStudentScreen(user.isStudent, user.hallTicketNumber, user.uid);
         }},
        {u"CollegeRanking"_s, byNumber(destination::collegeRanking)},
        {u"DepartmentRanking"_s, byNumber(destination::departmentRanking)},
        {u"StudentRanking"_s, byNumber(destination::studentRanking)},
        {u"SemesterAnalytics"_s, byNumber(destination::semesterAnalytics)},
        {u"SubjectAnalytics"_s, byNumber(destination::subjectAnalytics)},
        {u"StudentBody"_s, byNumber(destination::studentBody)},
    };
    const auto found = screens.constFind(redirect);
    if (found == screens.constEnd())
        return std::nullopt;
    return (*found)(user);
}

} // namespace tallyra
