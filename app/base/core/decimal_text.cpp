#include "decimal_text.h"

namespace tallyra {

std::optional<double> readDecimal(const JsonValue &value)
{
    if (value.isNumber())
        return value.toDouble();
    if (!value.isString())
        return std::nullopt;
    bool ok = false;
    const double number = value.toString().trimmed().toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return number;
}

} // namespace tallyra
