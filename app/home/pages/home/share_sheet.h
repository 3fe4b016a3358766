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

// What became of a share.
enum class Outcome {
    Handed,  // the platform's share sheet took it
    Copied,  // a desktop without a share sheet put the text on the clipboard instead
    Stopped, // a step failed (logged); nothing was shared
};

// Copies the feature picture into the temporary folder (replacing an earlier copy) and opens the share
// sheet with it and the text.
QCoro::Task<Outcome> share(PluginRegistry &plugins);

} // namespace tallyra::share_sheet
