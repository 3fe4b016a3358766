#include "display_text.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace tallyra {

QString shortestDecimalText(double value)
{
    if (!std::isfinite(value))
        return std::isnan(value) ? QStringLiteral("NaN")
               : value > 0       ? QStringLiteral("Infinity")
                                 : QStringLiteral("-Infinity");
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string_view text(buffer, std::size_t(result.ptr - buffer));
    QString out = QString::fromLatin1(text.data(), qsizetype(text.size()));
    if (text.find_first_of(".e") == std::string_view::npos)
        out.append(QStringLiteral(".0"));
    return out;
}

QString displayText(const JsonValue &value, const QString &nullPlaceholder)
{
    switch (value.type()) {
    case JsonValue::Type::Null:
        return nullPlaceholder;
    case JsonValue::Type::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case JsonValue::Type::Integer:
        return QString::number(value.toInteger());
    case JsonValue::Type::Double:
        return shortestDecimalText(value.toDouble());
    case JsonValue::Type::String:
        return value.toString();
    case JsonValue::Type::Array:
    case JsonValue::Type::Object:
        return QString::fromUtf8(value.toJson());
    }
    return nullPlaceholder;
}

QString unexpectedResponseFormat(const JsonValue &value)
{
    return QStringLiteral("Unexpected response format: ") + displayText(value, QStringLiteral("null"));
}

} // namespace tallyra
