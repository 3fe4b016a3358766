#pragma once

#include "core/json_value.h"

// How the analytics screens read the figures of an answer.
namespace tallyra::figures {

// A number as a double; a text holding a number is read as that number; anything else is 0.
inline double number(const JsonValue &value)
{
    if (value.isNumber())
        return value.toDouble();
    return value.toString().trimmed().toDouble();
}

} // namespace tallyra::figures
