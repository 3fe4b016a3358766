#include "app_services.h"

#include "backend/app_backend.h"
#include "core/plugin_registry.h"
#include "main/navigator.h"
#include "main/notice_queue.h"

#include <QQmlEngine>

namespace tallyra {

namespace {

constexpr const char *servicesProperty = "_tallyra_services";

} // namespace

AppServices::AppServices(std::shared_ptr<AppBackend> backend, QObject *parent)
    : QObject(parent), m_backend(backend ? std::move(backend) : std::make_shared<OfflineBackend>()),
      m_navigator(new Navigator(this)), m_notices(new NoticeQueue(this)), m_plugins(PluginRegistry::instance())
{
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
    if (auto *attached = qobject_cast<AppServices *>(engine.property(servicesProperty).value<QObject *>()))
        return *attached;
    auto *services = new AppServices(nullptr, &engine);
    services->attachTo(engine);
    return *services;
}

} // namespace tallyra
