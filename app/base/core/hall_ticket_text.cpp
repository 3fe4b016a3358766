#include "hall_ticket_text.h"

#include "core/display_text.h"

using namespace Qt::Literals::StringLiterals;

namespace tallyra {

QString ordinalSuffix(const JsonValue &number)
{
    if (number.isNumber()) {
        const double value = number.toDouble();
        if (value == 1)
            return u"st"_s;
        if (value == 2)
            return u"nd"_s;
        if (value == 3)
            return u"rd"_s;
    }
    return u"th"_s;
}

QString yearSemesterLine(const JsonValue &year, const JsonValue &semester)
{
    return displayText(year) + ordinalSuffix(year) + u" Year/ "_s + displayText(semester) + ordinalSuffix(semester)
           + u" Semester"_s;
}

QString batchLine(const QString &department, const QString &hallTicketText)
{
    const QString yy = hallTicketText.mid(4, 2);
    bool digits = yy.size() == 2 && yy[0].isDigit() && yy[1].isDigit();
    const int year = digits ? yy.toInt(&digits) : 0;
    if (!digits)
        return department;
    return department + u" : 20"_s + yy + u" - "_s + QString::number(2000 + year + 4);
}

} // namespace tallyra
