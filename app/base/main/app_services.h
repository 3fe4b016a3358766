#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

class QQmlEngine;

namespace tallyra {

class AppBackend;
class BannerCache;
class Navigator;
class NoticeQueue;
class PluginRegistry;

// The services every screen works with, created once per window by the entry point (tests make their
// own) and handed to the window's QML engine: the backend, the navigation stack, the notice queue, the
// platform's plug-in channels (created by the host) and the banners kept for the hub.
// QML reaches the navigator and the notices as the singletons Navigator and NoticeQueue of that engine;
// screen controllers take the whole set as their `services` property.
class AppServices : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by the entry point")

public:
    AppServices(std::shared_ptr<AppBackend> backend, std::shared_ptr<PluginRegistry> plugins,
                QObject *parent = nullptr);
    ~AppServices() override;

    AppBackend &backend() const { return *m_backend; }
    // For work that may outlive a screen (counters left running).
    const std::shared_ptr<AppBackend> &sharedBackend() const { return m_backend; }
    Navigator &navigator() const { return *m_navigator; }
    NoticeQueue &notices() const { return *m_notices; }
    PluginRegistry &plugins() const { return *m_plugins; }
    // Shared, so that a fetch in flight keeps it.
    const std::shared_ptr<BannerCache> &banners() const { return m_banners; }

    // Makes these the services of everything `engine` creates.
    void attachTo(QQmlEngine &engine);
    // The services of an engine; every engine that shows the app's views is given a set first.
    static AppServices &of(QQmlEngine &engine);

private:
    std::shared_ptr<AppBackend> m_backend;
    Navigator *m_navigator;
    NoticeQueue *m_notices;
    std::shared_ptr<PluginRegistry> m_plugins;
    std::shared_ptr<BannerCache> m_banners;
};

} // namespace tallyra
