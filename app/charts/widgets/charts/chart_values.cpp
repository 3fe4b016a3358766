#include "chart_values.h"

#include "core/display_text.h"
#include "core/json_value.h"

#include <QJSValue>

#include <cmath>

namespace tallyra::charts {

QVariantMap figureMap(const QVariant &figures)
{
    if (figures.typeId() == qMetaTypeId<JsonValue>())
        return figures.value<JsonValue>().toVariant().toMap();
    if (figures.typeId() == qMetaTypeId<QJSValue>())
        return figures.value<QJSValue>().toVariant().toMap();
    return figures.toMap();
}

QList<AxisTick> wholeNumberTicks(double min, double max, double interval)
{
    QList<AxisTick> ticks;
    if (!(interval > 0) || !std::isfinite(min) || !std::isfinite(max))
        return ticks;
    // Counted in steps rather than summed, so 0.1-sized errors never drop the last tick.
    const auto steps = qint64(std::floor((max - min) / interval + 1e-9));
    for (qint64 i = 0; i <= steps; ++i) {
        const double value = min + double(i) * interval;
        ticks.append({value, QString::number(std::llround(value))});
    }
    return ticks;
}

QString gradeAxisLabel(double value)
{
    const double rounded = std::round(value);
    if (std::abs(value - rounded) > 1e-9 || rounded < 5 || rounded > 10)
        return {};
    return rounded == 10 ? QStringLiteral("10") : QStringLiteral("  %1").arg(int(rounded));
}

namespace {

std::optional<qint64> wholeNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return value.toLongLong();
    case QMetaType::Double: {
        const double number = value.toDouble();
        if (std::isfinite(number) && number == std::floor(number))
            return qint64(number);
        return std::nullopt;
    }
    case QMetaType::QString: {
        bool ok = false;
        const qint64 number = value.toString().trimmed().toLongLong(&ok);
        return ok ? std::optional<qint64>(number) : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

} // namespace

QList<double> backlogCounts(const QVariantMap &countBySemester)
{
    QList<double> counts;
    for (int semester = 1; semester <= 8; ++semester) {
        const auto count = wholeNumber(countBySemester.value(QString::number(semester)));
        counts.append(count && *count > 0 ? double(*count) : 0);
    }
    return counts;
}

std::optional<double> semesterGrade(const QVariant &entry)
{
    if (entry.typeId() == QMetaType::QString) {
        bool ok = false;
        const double grade = entry.toString().toDouble(&ok);
        return ok && std::isfinite(grade) ? std::optional<double>(grade) : std::nullopt;
    }
    if (entry.typeId() == QMetaType::Double || entry.typeId() == QMetaType::Float) {
        const double grade = entry.toDouble();
        return std::isfinite(grade) ? std::optional<double>(grade) : std::nullopt;
    }
    return std::nullopt;
}

QList<QPointF> sgpaPoints(const QVariantMap &sgpaBySemester)
{
    QList<QPointF> points;
    for (int semester = 1; semester <= 8; ++semester) {
        if (const auto grade = semesterGrade(sgpaBySemester.value(QString::number(semester))))
            points.append({double(semester), *grade});
    }
    return points;
}

QList<QPointF> cgpaPoints(const QList<QPointF> &sgpaPoints, double cgpa)
{
    QList<QPointF> points;
    if (!std::isfinite(cgpa))
        return points;
    for (const QPointF &point : sgpaPoints)
        points.append({point.x(), cgpa});
    return points;
}

QStringList barTooltipTexts(BarTooltip kind, double value, double groupTotal)
{
    const auto whole = [](double number) { return QString::number(std::isfinite(number) ? std::llround(number) : 0); };
    switch (kind) {
    case BarTooltip::Count:
        return {whole(value)};
    case BarTooltip::WholePercentage:
        return {whole(value) + QLatin1Char('%')};
    case BarTooltip::PercentageAndHeadCount:
        return {percentText(value), QString::number(headCount(value, groupTotal))};
    }
    return {};
}

QString percentText(double percentage)
{
    return shortestDecimalText(percentage) + QLatin1Char('%');
}

qint64 headCount(double percentage, double groupTotal)
{
    const double count = percentage * groupTotal / 100;
    return std::isfinite(count) ? std::llround(count) : 0;
}

} // namespace tallyra::charts
