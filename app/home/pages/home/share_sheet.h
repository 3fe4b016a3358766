#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

namespace tallyra {
class PluginRegistry;
}

// "Share with friends": the feature picture and a text about the app, handed to the platform's share sheet.
namespace tallyra::share_sheet {

// Nine lines joined by line feeds, without a final one: the web site, the features, the store link.
QString shareText();

// Copies the feature picture into the temporary folder (replacing an earlier copy) and opens the share
// sheet with it and the text. Any failure ends it silently; the share's outcome is not read.
QCoro::Task<void> share(PluginRegistry &plugins);

} // namespace tallyra::share_sheet
