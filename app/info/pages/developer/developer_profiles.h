#pragma once

#include <QVariantList>

namespace tallyra {

class JsonValue;

// The two developers' profiles for the page, in the build's order: each field from the backend's
// developers object when it holds a text there, else the build's fallback for that developer.
// Each profile is {key, pic, name, github, linkedin}.
QVariantList developerProfiles(const JsonValue &developers);

} // namespace tallyra
