#include "value_conventions.h"

namespace tallyra {

namespace htno {

bool isValid(const QString &htno)
{
    if (htno.size() != 12)
        return false;
    for (const QChar c : htno) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

std::optional<qint64> toInteger(const QString &htno)
{
    if (!isValid(htno))
        return std::nullopt;
    return htno.toLongLong();
}

QString branchCode(const QString &htno)
{
    return htno.mid(4, 5);
}

} // namespace htno

namespace gpa_status {

QString semester(int number)
{
    return number >= 1 && number <= 8 ? QStringLiteral("Sem%1").arg(number) : QString();
}

bool isSemester(const QString &status)
{
    return status.size() == 4 && status.startsWith(QLatin1String("Sem")) && status[3] >= u'1' && status[3] <= u'8';
}

bool isValid(const QString &status)
{
    return status == cgpa || isSemester(status);
}

} // namespace gpa_status

namespace performance_status {

bool isValid(const QString &status)
{
    return status == pass || status == fail;
}

} // namespace performance_status

} // namespace tallyra
