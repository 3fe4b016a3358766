#include "profile_lines.h"

using namespace Qt::Literals::StringLiterals;

namespace tallyra::profile_lines {

QString ordinalSuffix(const QString &value)
{
    if (value == u"1"_s)
        return u"st"_s;
    if (value == u"2"_s)
        return u"nd"_s;
    if (value == u"3"_s)
        return u"rd"_s;
    return u"th"_s;
}

QString yearLine(const QString &activeYear, const QString &activeSemester)
{
    return activeYear + ordinalSuffix(activeYear) + u" Year/ "_s + activeSemester + ordinalSuffix(activeSemester)
           + u" Semester"_s;
}

QString batchLine(const QString &department, const QString &hallTicketNumber)
{
    const QString startYear = u"20"_s + hallTicketNumber.mid(4, 2);
    // A start year that is no number (a malformed hall ticket number) shows no end year rather than "4".
    bool isNumber = false;
    const int start = startYear.toInt(&isNumber);
    const QString endYear = isNumber && startYear.size() == 4 ? u"%1"_s.arg(start + 4, 4, 10, QChar(u'0')) : QString();
    return department + u" : "_s + startYear + u" - "_s + endYear;
}

} // namespace tallyra::profile_lines
