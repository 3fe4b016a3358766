#pragma once

#include <QString>

// Names of the channels on which the host's plug-ins answer. One place, so the app and the host
// cannot disagree on a spelling.
namespace tallyra::channels {

inline const QString appLinks = QStringLiteral("tallyra/app_links");
inline const QString appLinkEvents = QStringLiteral("tallyra/app_links/events");
inline const QString windowControl = QStringLiteral("tallyra/window_control");
inline const QString analytics = QStringLiteral("tallyra/analytics");
inline const QString analyticsCore = QStringLiteral("tallyra/analytics_core");
inline const QString googleSignIn = QStringLiteral("tallyra/google_sign_in");
inline const QString paths = QStringLiteral("tallyra/paths");
inline const QString share = QStringLiteral("tallyra/share");
inline const QString preferences = QStringLiteral("tallyra/preferences");
inline const QString urlLauncher = QStringLiteral("tallyra/url_launcher");
inline const QString secureStorage = QStringLiteral("tallyra/secure_storage");

} // namespace tallyra::channels
