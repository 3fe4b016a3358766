#pragma once

#include "core/json_value.h"

#include <optional>

namespace tallyra {

// The number a value holds: a JSON number, or text that reads as a decimal number ("8.25", " 7 ", "1e1").
// "X", other letters, empty text and null hold none.
std::optional<double> readDecimal(const JsonValue &value);

} // namespace tallyra
