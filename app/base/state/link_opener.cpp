#include "link_opener.h"

#include "core/channels.h"
#include "core/logging.h"
#include "core/plugin_registry.h"
#include "core/run_detached.h"

#include <QDebug>

using namespace Qt::Literals::StringLiterals;

namespace tallyra::link_opener {

QCoro::Task<bool> launch(PluginRegistry &plugins, QString url)
{
    QVariantMap arguments;
    arguments.insert(u"url"_s, url);
    const ChannelReply reply = co_await plugins.call(channels::urlLauncher, u"launch"_s, arguments);
    co_return reply.ok &&reply.value.toBool();
}

void open(PluginRegistry &plugins, const QString &url)
{
    runDetached([](PluginRegistry *plugins, QString url) -> QCoro::Task<void> {
        if (!co_await launch(*plugins, url))
            qCDebug(logging::state).noquote() << u"Could not launch "_s + url;
    }(&plugins, url));
}

} // namespace tallyra::link_opener
