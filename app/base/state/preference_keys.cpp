#include "preference_keys.h"

#include <QUrl>

namespace tallyra::prefs {

QString sessionKey(const QString &backendUrl)
{
    const QString host = QUrl(backendUrl).host();
    return QStringLiteral("sb-") + host.section(QLatin1Char('.'), 0, 0) + QStringLiteral("-auth-token");
}

} // namespace tallyra::prefs
