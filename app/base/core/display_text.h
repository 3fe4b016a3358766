#pragma once

#include "core/json_value.h"

#include <QString>

namespace tallyra {

// The text under which a value is shown: strings as they are, integers as digits, decimals in their
// shortest round-trip form with at least one fraction digit (87.5, 100.0), true/false, and null (or an
// absent value) as the caller's placeholder. Arrays and objects show as compact JSON.
QString displayText(const JsonValue &value, const QString &nullPlaceholder = QString());

// The error for an answer of the wrong shape: "Unexpected response format: " and the value as text.
QString unexpectedResponseFormat(const JsonValue &value);

// A decimal in its shortest round-trip form with at least one fraction digit.
QString shortestDecimalText(double value);

} // namespace tallyra
