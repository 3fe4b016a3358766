#include "entry_point.h"

#include "backend/app_backend.h"
#include "backend/backend_client.h"
#include "config/theme/app_text_theme.h"
#include "core/channels.h"
#include "core/logging.h"
#include "core/plugin_registry.h"
#include "core/run_detached.h"
#include "main/app_services.h"
#include "state/analytics.h"

#include <QDebug>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickView>
#include <QTimer>

#include <qcoro/qcorotask.h>

using namespace Qt::Literals::StringLiterals;

namespace tallyra {

namespace {

const QString windowTitle = u"Tallyra"_s;
constexpr int windowWidth = 360;
constexpr int windowHeight = 756;

// Once the host reports the window ready: fix its size, centre it, title it and show it.
QCoro::Task<void> whenWindowReady(std::shared_ptr<PluginRegistry> plugins)
{
    PluginRegistry &registry = *plugins;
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

// The root view lives in the shell module, on top of every other: it is the one view that shows them all.
const QUrl appUrl(u"qrc:/qt/qml/Tallyra/Shell/window/MyApp.qml"_s);
const QUrl startupErrorUrl(u"qrc:/qt/qml/Tallyra/main/StartupErrorPage.qml"_s);

// Carries the error page's "Try again" back to the start-up steps.
class StartupRetry : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
public Q_SLOTS:
    void retry() { Q_EMIT retryRequested(); }
Q_SIGNALS:
    void retryRequested();
};

// Step 5 and 6: the backend, then the application object. Should the backend fail to start, the window
// shows what went wrong and a button to try again instead of staying blank.
QCoro::Task<void> startBackendAndApp(QPointer<QQuickView> view, std::shared_ptr<AppBackend> backend)
{
    QString failure;
    try {
        co_await backend->initialize();
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!view)
        co_return;
    if (failure.isEmpty()) {
        view->setSource(appUrl);
        co_return;
    }
    qCDebug(logging::startup).noquote() << u"The backend could not start: "_s + failure;
    view->setSource(startupErrorUrl);
    QObject *page = view->rootObject();
    if (!page)
        co_return;
    page->setProperty("details", failure);
    auto *retry = new StartupRetry(page);
    QObject::connect(page, SIGNAL(retryRequested()), retry, SLOT(retry()));
    QObject::connect(retry, &StartupRetry::retryRequested, retry, [view, backend] {
        // The page goes away with the next setSource; the new attempt runs on its own.
        QTimer::singleShot(0, view, [view, backend] { runDetached(startBackendAndApp(view, backend)); });
    });
}

QCoro::Task<void> appMain(QPointer<QQuickView> view, std::shared_ptr<PluginRegistry> plugins,
                          std::shared_ptr<AppBackend> backend)
{
    // 1. The UI engine: the Material style and the module's import path.
    // The style can only be chosen before the first QML engine loads Qt Quick Controls; a second window
    // of the same process (the tests open many) keeps it.
    if (QQuickStyle::name() != u"Material"_s)
        QQuickStyle::setStyle(u"Material"_s);
    theme::installAppFonts();
    view->engine()->addImportPath(u"qrc:/qt/qml"_s);

    // 2. The window-ready callback runs on its own, independently of the steps below.
    runDetached(whenWindowReady(plugins));

    // 3. Orientations: a desktop window has only the one the window-ready callback gives it.

    // The window's services, over the real backend client unless the host handed in another backend.
    if (!backend)
        backend = std::make_shared<BackendClient>(BackendConfig::fromBuildSettings(), plugins);
    auto *services = new AppServices(backend, plugins, view);
    services->attachTo(*view->engine());

    // 4. The analytics core. Analytics never stands in the user's way: if it cannot start, the app runs
    // without it.
    try {
        co_await analytics::initializeCore(*plugins);
    } catch (const std::exception &error) {
        qCDebug(logging::startup).noquote() << u"Analytics could not start: "_s + QString::fromUtf8(error.what());
    }

    // 5. and 6. The backend (which restores a stored session), then the application object.
    co_await startBackendAndApp(view, backend);
}

} // namespace

void runEntryPoint(QQuickView &view, std::shared_ptr<PluginRegistry> plugins, std::shared_ptr<AppBackend> backend)
{
    runDetached(appMain(QPointer<QQuickView>(&view), std::move(plugins), std::move(backend)));
}

} // namespace tallyra

#include "entry_point.moc"
