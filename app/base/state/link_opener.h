#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

namespace tallyra {

class PluginRegistry;

// Web and mail links leave the app through the platform's URL opener.
namespace link_opener {

// True when the opener took the link; false when it refused it or is not there.
QCoro::Task<bool> launch(PluginRegistry &plugins, QString url);

// Opens the link without waiting; a refusal reaches the debug log only, as "Could not launch <url>".
void open(PluginRegistry &plugins, const QString &url);

} // namespace link_opener
} // namespace tallyra
