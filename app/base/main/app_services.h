#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

class QQmlEngine;

namespace tallyra {

class AppBackend;
class Navigator;
class NoticeQueue;
class PluginRegistry;

// The services every screen works with, created once per window by the entry point (tests make their
// own) and handed to the window's QML engine: the backend, the navigation stack, the notice queue and the
// platform's plug-in channels.
// QML reaches the navigator and the notices as the singletons Navigator and NoticeQueue of that engine;
// screen controllers take the whole set as their `services` property.
class AppServices : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by the entry point")

public:
    explicit AppServices(std::shared_ptr<AppBackend> backend, QObject *parent = nullptr);
    ~AppServices() override;

    AppBackend &backend() const { return *m_backend; }
    // For work that may outlive a screen (counters left running).
    const std::shared_ptr<AppBackend> &sharedBackend() const { return m_backend; }
    Navigator &navigator() const { return *m_navigator; }
    NoticeQueue &notices() const { return *m_notices; }
    PluginRegistry &plugins() const { return m_plugins; }

    // Makes these the services of everything `engine` creates.
    void attachTo(QQmlEngine &engine);
    // The services of an engine. An engine that was given none (a component shown on its own) gets a set
    // of its own with an offline backend.
    static AppServices &of(QQmlEngine &engine);

private:
    std::shared_ptr<AppBackend> m_backend;
    Navigator *m_navigator;
    NoticeQueue *m_notices;
    PluginRegistry &m_plugins;
};

} // namespace tallyra
