#pragma once

#include "core/json_value.h"

#include <cmath>
#include <optional>

// How the analytics screens read the figures of an answer.
namespace tallyra::figures {

// A number, or a text holding one; anything else (null, a boolean, "", "NA") cannot be read.
inline std::optional<double> readNumber(const JsonValue &value)
{
    if (value.isNumber())
        return value.toDouble();
    if (!value.isString())
        return std::nullopt;
    bool ok = false;
    const double number = value.toString().trimmed().toDouble(&ok);
    return ok && std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
}

// A head count: a whole number, or a text holding one ("400"); anything else cannot be read.
inline std::optional<qint64> readCount(const JsonValue &value)
{
    const std::optional<double> number = readNumber(value);
    if (!number || *number != std::floor(*number))
        return std::nullopt;
    return qint64(*number);
}

// A figure as a double where one that cannot be read counts as 0 (for figures that only decide whether
// something is shown).
inline double number(const JsonValue &value)
{
    return readNumber(value).value_or(0);
}

} // namespace tallyra::figures
