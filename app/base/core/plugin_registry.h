#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

#include <qcoro/qcorotask.h>

namespace tallyra {

// The app reaches platform services only through named channels. A call carries a method name and a
// message of arguments; the plug-in answers with a reply. Messages are QVariant values, copied across,
// so neither side holds on to the other's data.
struct ChannelReply {
    bool ok = false;
    QVariant value;
    QString error;

    static ChannelReply success(QVariant value = {}) { return {true, std::move(value), {}}; }
    static ChannelReply failure(QString error) { return {false, {}, std::move(error)}; }
};

using ReplyCallback = std::function<void(const ChannelReply &)>;
using MethodHandler = std::function<void(const QString &method, const QVariantMap &args, ReplyCallback reply)>;
using EventListener = std::function<void(const QVariant &event)>;

class PluginRegistry;

// Handed to a plug-in when it registers: lets it answer method calls on its channels and push events
// (incoming links, for instance) to whoever listens on the app side.
class PluginRegistrar {
public:
    PluginRegistrar(PluginRegistry &registry, QString registrationName);
    void setMethodHandler(const QString &channel, MethodHandler handler);
    void sendEvent(const QString &channel, const QVariant &event);
    const QString &registrationName() const { return m_name; }

private:
    PluginRegistry &m_registry;
    QString m_name;
};

// The channels of one window: the host creates it, registers its plug-ins and hands it to the window's
// services; tests build their own.
class PluginRegistry : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    PluginRegistrar registrarForPlugin(const QString &registrationName);
    QStringList registrationNames() const { return m_registrationOrder; }

    void setMethodHandler(const QString &channel, MethodHandler handler);
    bool hasChannel(const QString &channel) const { return m_handlers.contains(channel); }

    // App side. A call to a channel nobody answers fails with "No plug-in on channel <name>".
    void invoke(const QString &channel, const QString &method, const QVariantMap &args, ReplyCallback reply);
    QCoro::Task<ChannelReply> call(QString channel, QString method, QVariantMap args = {});

    // Events from plug-ins to the app. A listener added after an event was sent does not see it;
    // plug-ins that need late listeners keep their own "initial" value behind a method.
    int listen(const QString &channel, EventListener listener);
    void unlisten(int listenerId);
    void sendEvent(const QString &channel, const QVariant &event);

private:
    struct Listener {
        QString channel;
        EventListener callback;
    };
    QStringList m_registrationOrder;
    QHash<QString, MethodHandler> m_handlers;
    QHash<int, Listener> m_listeners;
    int m_nextListenerId = 1;
};

} // namespace tallyra
