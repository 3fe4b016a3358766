#include "plugin_registry.h"

#include <QPointer>
#include <QTimer>

#include <qcoro/qcorosignal.h>

namespace tallyra {

PluginRegistrar::PluginRegistrar(PluginRegistry &registry, QString registrationName)
    : m_registry(registry), m_name(std::move(registrationName))
{
}

void PluginRegistrar::setMethodHandler(const QString &channel, MethodHandler handler)
{
    m_registry.setMethodHandler(channel, std::move(handler));
}

void PluginRegistrar::sendEvent(const QString &channel, const QVariant &event)
{
    m_registry.sendEvent(channel, event);
}

PluginRegistrar PluginRegistry::registrarForPlugin(const QString &registrationName)
{
    m_registrationOrder.append(registrationName);
    return PluginRegistrar(*this, registrationName);
}

void PluginRegistry::setMethodHandler(const QString &channel, MethodHandler handler)
{
    if (handler)
        m_handlers.insert(channel, std::move(handler));
    else
        m_handlers.remove(channel);
}

void PluginRegistry::invoke(const QString &channel, const QString &method, const QVariantMap &args, ReplyCallback reply)
{
    const auto handler = m_handlers.value(channel);
    if (!handler) {
        reply(ChannelReply::failure(QStringLiteral("No plug-in on channel %1").arg(channel)));
        return;
    }
    handler(method, args, std::move(reply));
}

namespace {
// Carries one reply from a plug-in's callback to the awaiting coroutine.
class PendingReply : public QObject {
    Q_OBJECT
public:
    ChannelReply reply;
    bool done = false;
Q_SIGNALS:
    void finished();
};
} // namespace

QCoro::Task<ChannelReply> PluginRegistry::call(QString channel, QString method, QVariantMap args)
{
    auto pending = std::make_shared<PendingReply>();
    invoke(channel, method, args, [pending](const ChannelReply &reply) {
        if (pending->done)
            return;
        pending->reply = reply;
        pending->done = true;
        Q_EMIT pending->finished();
    });
    if (!pending->done)
        co_await qCoro(pending.get(), &PendingReply::finished);
    co_return pending->reply;
}

int PluginRegistry::listen(const QString &channel, EventListener listener)
{
    const int id = m_nextListenerId++;
    m_listeners.insert(id, {channel, std::move(listener)});
    return id;
}

void PluginRegistry::unlisten(int listenerId)
{
    m_listeners.remove(listenerId);
}

void PluginRegistry::sendEvent(const QString &channel, const QVariant &event)
{
    // Copy first: a listener may add or remove listeners while it runs.
    const auto listeners = m_listeners;
    for (const auto &listener : listeners) {
        if (listener.channel == channel)
            listener.callback(event);
    }
}

} // namespace tallyra

#include "plugin_registry.moc"
