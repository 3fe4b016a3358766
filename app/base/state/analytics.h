#pragma once

#include <QString>
#include <QVariantMap>

#include <qcoro/qcorotask.h>

namespace tallyra {

class PluginRegistry;

// The usage-analytics service as the app sees it. Events and the collection switch are sent without
// waiting and without handling errors: analytics never interrupts the user.
namespace analytics {

// The analytics project options of the build.
QVariantMap projectOptions();
// Initialises the analytics core; throws when the plug-in refuses.
QCoro::Task<void> initializeCore(PluginRegistry &plugins);
void logEvent(PluginRegistry &plugins, const QString &name, const QVariantMap &parameters);
void setCollectionEnabled(PluginRegistry &plugins, bool enabled);

} // namespace analytics
} // namespace tallyra
