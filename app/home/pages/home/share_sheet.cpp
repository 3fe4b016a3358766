#include "share_sheet.h"

#include "build_settings.h"
#include "config/theme/app_theme.h"
#include "core/channels.h"
#include "core/logging.h"
#include "core/plugin_registry.h"

#include <QDebug>
#include <QFile>
#include <QSaveFile>
#include <QStringList>
#include <QVariantMap>

using namespace Qt::Literals::StringLiterals;

namespace tallyra::share_sheet {

QString shareText()
{
    return QStringList{
        QString::fromUtf8(settings::websiteUrl),
        u"*Features:*"_s,
        u"1. Personalized student dashboards."_s,
        u"2. GPA calculators."_s,
        u"3. College, Department, & Students rankings."_s,
        u"4. Semester and Subject performance analytics."_s,
        u"5. Demographic analytics."_s,
        u"Download it now from the Play Store: "_s,
        QString::fromUtf8(settings::storeUrl),
    }
        .join(u'\n');
}

QCoro::Task<Outcome> share(PluginRegistry &registry)
{
    QFile picture(u":"_s + AppTheme::asset(u"assets/icons/featureImage.png"_s).path());
    if (!picture.open(QIODevice::ReadOnly)) {
        qCDebug(logging::screens).noquote() << u"Sharing stopped: no feature picture"_s;
        co_return Outcome::Stopped;
    }
    const QByteArray bytes = picture.readAll();
    const ChannelReply folder = co_await registry.call(channels::paths, u"getTemporaryDirectory"_s);
    if (!folder.ok) {
        qCDebug(logging::screens).noquote() << u"Sharing stopped: "_s + folder.error;
        co_return Outcome::Stopped;
    }
    const QString path = folder.value.toString() + u"/featureImage.png"_s;
    QSaveFile copy(path);
    if (!copy.open(QIODevice::WriteOnly) || copy.write(bytes) != bytes.size() || !copy.commit()) {
        qCDebug(logging::screens).noquote() << u"Sharing stopped: cannot write "_s + path;
        co_return Outcome::Stopped;
    }
    QVariantMap arguments;
    arguments.insert(u"paths"_s, QStringList{path});
    arguments.insert(u"text"_s, shareText());
    const ChannelReply shared = co_await registry.call(channels::share, u"shareFiles"_s, arguments);
    if (!shared.ok) {
        qCDebug(logging::screens).noquote() << u"Sharing stopped: "_s + shared.error;
        co_return Outcome::Stopped;
    }
    // The desktop's stand-in for a share sheet says "copied".
    co_return shared.value.toString() == u"copied"_s ? Outcome::Copied : Outcome::Handed;
}

} // namespace tallyra::share_sheet
