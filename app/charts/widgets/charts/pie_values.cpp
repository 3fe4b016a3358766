#include "pie_values.h"

#include "config/theme/palette.h"
#include "core/display_text.h"
#include "core/json_value.h"

#include <cmath>
#include <optional>

namespace tallyra::charts {

namespace {

std::optional<double> decimal(const QVariant &value)
{
    bool ok = false;
    double number = 0;
    switch (value.typeId()) {
    case QMetaType::QString:
        number = value.toString().trimmed().toDouble(&ok);
        break;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        number = value.toDouble(&ok);
        break;
    default:
        break;
    }
    return ok && std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
}

// The figure as the map holds it: text as it is, integers as digits, decimals in their shortest form.
QString receivedText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return shortestDecimalText(value.toDouble());
    default:
        return value.toString();
    }
}

bool present(const QVariant &value)
{
    return value.isValid() && !value.isNull();
}

} // namespace

QList<PieSection> pieSections(const QVariantMap &figures)
{
    struct Kind {
        const char *key;
        QRgb color;
        double sizeWhenMissing;
    };
    static const Kind kinds[] = {
        {"fail_percentage", palette::alertRed, 0},         {"det_percentage", palette::amber, 0},
        {"mal_percentage", palette::rosePink, 0},          {"pass_percentage", palette::accentGreen, 100},
        {"not_attempted_percentage", palette::skyBlue, 0},
    };
    QList<PieSection> sections;
    for (const Kind &kind : kinds) {
        const QVariant figure = figures.value(QString::fromLatin1(kind.key));
        const std::optional<double> read = decimal(figure);
        PieSection section;
        // A negative share cannot be drawn: it counts as nothing.
        section.size = read ? std::max(*read, 0.0) : kind.sizeWhenMissing;
        section.color = QColor::fromRgba(kind.color);
        if (present(figure))
            section.title = receivedText(figure) + QLatin1Char('%');
        else if (section.size > 0)
            section.title = QString::number(section.size) + QLatin1Char('%');
        sections.append(section);
    }
    return sections;
}

QList<LegendRow> legendRows(const QVariantMap &figures, const QString &strengthKey)
{
    const auto count = [&](const char *key) -> std::optional<qint64> {
        const std::optional<double> number = decimal(figures.value(QString::fromLatin1(key)));
        if (!number || *number != std::floor(*number))
            return std::nullopt;
        return qint64(*number);
    };
    QList<LegendRow> rows = {
        {QStringLiteral("Strength"), QColor::fromRgba(palette::textGrey),
         count(strengthKey.toLatin1().constData()).value_or(0)},
        {QStringLiteral("Passed"), QColor::fromRgba(palette::accentGreen), count("pass_count").value_or(0)},
        {QStringLiteral("Failed"), QColor::fromRgba(palette::alertRed), count("fail_count").value_or(0)},
    };
    const struct {
        const char *key;
        const char *label;
        QRgb color;
    } optional[] = {
        {"not_attempted_count", "Not-Attempted", palette::skyBlue},
        {"mal_count", "Malpractice", palette::rosePink},
        {"det_count", "Detained", palette::amber},
    };
    for (const auto &row : optional) {
        const std::optional<qint64> value = count(row.key);
        if (value && *value != 0)
            rows.append({QString::fromLatin1(row.label), QColor::fromRgba(row.color), *value});
    }
    return rows;
}

} // namespace tallyra::charts
