#include "entry_point.h"

#include "core/channels.h"
#include "core/plugin_registry.h"
#include "main/app_backend.h"
#include "state/analytics.h"

#include <QDebug>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QQuickView>

#include <qcoro/qcorotask.h>

using namespace Qt::Literals::StringLiterals;

namespace tallyra {

namespace {

const QString windowTitle = u"Tallyra"_s;
constexpr int windowWidth = 360;
constexpr int windowHeight = 756;

// Once the host reports the window ready: fix its size, centre it, title it and show it.
QCoro::Task<void> whenWindowReady()
{
    PluginRegistry &registry = PluginRegistry::instance();
    QVariantMap size;
    size.insert(u"width"_s, windowWidth);
    size.insert(u"height"_s, windowHeight);
    co_await registry.call(channels::windowControl, u"waitUntilReadyToShow"_s);
    co_await registry.call(channels::windowControl, u"setMinimumSize"_s, size);
    co_await registry.call(channels::windowControl, u"setMaximumSize"_s, size);
    co_await registry.call(channels::windowControl, u"setSize"_s, size);
    co_await registry.call(channels::windowControl, u"center"_s);
    QVariantMap title;
    title.insert(u"title"_s, windowTitle);
    co_await registry.call(channels::windowControl, u"setTitle"_s, title);
    co_await registry.call(channels::windowControl, u"show"_s);
}

QCoro::Task<void> appMain(QPointer<QQuickView> view)
{
    // 1. The UI engine: the Material style and the module's import path.
    QQuickStyle::setStyle(u"Material"_s);
    view->engine()->addImportPath(u"qrc:/qt/qml"_s);

    // 2. The window-ready callback runs on its own, independently of the steps below.
    whenWindowReady();

    // 3. Orientations: a desktop window has only the one the window-ready callback gives it.

    // 4. and 5. The analytics core, then the backend (which restores a stored session).
    try {
        co_await analytics::initializeCore();
        co_await AppBackend::current().initialize();
    } catch (const std::exception &error) {
        // Without a backend the app still starts: the splash then finds no session and leads to onboarding.
        qDebug().noquote() << "Start-up initialisation failed: " + QString::fromUtf8(error.what());
    }

    // 6. The application object.
    if (view)
        view->setSource(QUrl(u"qrc:/qt/qml/Tallyra/main/MyApp.qml"_s));
}

} // namespace

void runEntryPoint(QQuickView &view)
{
    appMain(QPointer<QQuickView>(&view));
}

} // namespace tallyra
