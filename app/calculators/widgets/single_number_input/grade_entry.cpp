#include "grade_entry.h"

#include <QRegularExpression>

#include <cmath>

namespace tallyra {

namespace grade_entry {

QString filterWhole(const QString &edited)
{
    QString digits;
    for (const QChar c : edited) {
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    }
    return digits.left(2);
}

QString filterDecimal(const QString &edited)
{
    static const QRegularExpression pattern(QStringLiteral("^\\d+\\.?\\d{0,2}$"));
    const QString kept = edited.left(5);
    return pattern.match(kept).hasMatch() ? kept : QString();
}

std::optional<int> readWhole(const QString &text)
{
    bool ok = false;
    const int number = text.toInt(&ok);
    if (!ok || number < lowest || number > highest)
        return std::nullopt;
    return number;
}

std::optional<double> readDecimal(const QString &text)
{
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (!ok || !std::isfinite(number) || number < lowest || number > highest)
        return std::nullopt;
    return number;
}

} // namespace grade_entry

QString GradeEntryRules::filter(const QString &edited) const
{
    return m_decimal ? grade_entry::filterDecimal(edited) : grade_entry::filterWhole(edited);
}

QVariant GradeEntryRules::accept(const QString &text) const
{
    if (m_decimal) {
        const std::optional<double> value = grade_entry::readDecimal(text);
        return value ? QVariant(*value) : QVariant();
    }
    const std::optional<int> value = grade_entry::readWhole(text);
    return value ? QVariant(*value) : QVariant();
}

} // namespace tallyra
