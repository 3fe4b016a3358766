#include "app_services.h"

#include "backend/app_backend.h"
#include "core/plugin_registry.h"
#include "main/navigator.h"
#include "main/notice_queue.h"
#include "state/banner_cache.h"

#include <QQmlEngine>

namespace tallyra {

namespace {

constexpr const char *servicesProperty = "_tallyra_services";

} // namespace

AppServices::AppServices(std::shared_ptr<AppBackend> backend, std::shared_ptr<PluginRegistry> plugins, QObject *parent)
    : QObject(parent), m_backend(std::move(backend)), m_navigator(new Navigator(this)),
      m_notices(new NoticeQueue(this)), m_plugins(std::move(plugins)), m_banners(std::make_shared<BannerCache>())
{
    Q_ASSERT(m_backend && m_plugins);
}

AppServices::~AppServices() = default;

void AppServices::attachTo(QQmlEngine &engine)
{
    engine.setProperty(servicesProperty, QVariant::fromValue<QObject *>(this));
    // Services that go before their engine leave it without any, never with a dangling set.
    connect(this, &QObject::destroyed, &engine,
            [engine = &engine] { engine->setProperty(servicesProperty, QVariant()); });
}

AppServices &AppServices::of(QQmlEngine &engine)
{
    auto *attached = qobject_cast<AppServices *>(engine.property(servicesProperty).value<QObject *>());
    if (!attached)
        qFatal("AppServices::of: the engine was given no services");
    return *attached;
}

} // namespace tallyra
