#include "screen_controller.h"

#include "backend/app_backend.h"
#include "core/display_text.h"
#include "core/logging.h"
#include "main/app_services.h"
#include "main/navigator.h"
#include "state/usage_logging.h"

#include <QDebug>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>

using namespace Qt::Literals::StringLiterals;

namespace tallyra {

namespace {

bool hasShape(const JsonValue &value, ScreenController::Shape shape)
{
    switch (shape) {
    case ScreenController::Shape::Any:
        return true;
    case ScreenController::Shape::Object:
        return value.isObject();
    case ScreenController::Shape::Array:
        return value.isArray();
    }
    return false;
}

} // namespace

ScreenController::ScreenController(QObject *parent) : QObject(parent) {}

ScreenController::~ScreenController() = default;

void ScreenController::setServices(AppServices *services)
{
    if (services == m_services)
        return;
    m_services = services;
    Q_EMIT servicesChanged();
}

void ScreenController::classBegin()
{
    if (m_services)
        return;
    if (QQmlEngine *engine = qmlEngine(this))
        setServices(&AppServices::of(*engine));
}

void ScreenController::componentComplete()
{
    if (m_started)
        return;
    m_started = true;
    Q_ASSERT_X(m_services, "ScreenController", "a screen started without services");
    start();
}

void ScreenController::close()
{
    navigator().pop();
}

AppBackend &ScreenController::backend() const
{
    return m_services->backend();
}

Navigator &ScreenController::navigator() const
{
    return m_services->navigator();
}

NoticeQueue &ScreenController::notices() const
{
    return m_services->notices();
}

PluginRegistry &ScreenController::plugins() const
{
    return m_services->plugins();
}

QQuickItem *ScreenController::view() const
{
    return qobject_cast<QQuickItem *>(parent());
}

QCoro::Task<Fetched> ScreenController::fetch(RpcCall call, Shape shape, QString errorPrefix, Loading loading)
{
    QPointer<ScreenController> self(this);
    // The backend is held for the call: the services may go with the screen while it runs.
    const std::shared_ptr<AppBackend> backend = m_services->sharedBackend();
    const bool counted = loading == Loading::Counted;
    if (counted)
        beginLoading();
    QString error;
    JsonValue answer;
    bool shapeFits = true;
    try {
        answer = co_await backend->rpc(std::move(call));
        shapeFits = hasShape(answer, shape);
    } catch (const std::exception &failure) {
        error = QString::fromUtf8(failure.what());
    }
    if (!self)
        co_return Fetched::screenGone();
    if (counted)
        endLoading();
    if (!shapeFits)
        co_return unexpectedAnswer(answer, errorPrefix);
    if (!error.isEmpty()) {
        qCDebug(logging::screens).noquote() << errorPrefix + error;
        setFailure(error);
        co_return Fetched::failed();
    }
    setFailure({});
    co_return Fetched::answered(std::move(answer));
}

std::optional<Failure> ScreenController::logged(const std::exception_ptr &error, const QString &errorPrefix)
{
    if (!error)
        return std::nullopt;
    Failure failure;
    try {
        std::rethrow_exception(error);
    } catch (const AuthError &auth) {
        failure.auth = auth;
        failure.backend = auth;
    } catch (const BackendError &backend) {
        failure.backend = backend;
    } catch (const std::exception &other) {
        failure.text = QString::fromUtf8(other.what());
    }
    if (failure.backend)
        failure.text = QString::fromUtf8(failure.backend->what());
    qCDebug(logging::screens).noquote() << errorPrefix + failure.text;
    return failure;
}

Fetched ScreenController::unexpectedAnswer(const JsonValue &answer, const QString &errorPrefix)
{
    const QString error = unexpectedResponseFormat(answer);
    qCDebug(logging::screens).noquote() << errorPrefix + error;
    setFailure(error);
    return Fetched::failed();
}

void ScreenController::logFeatureUsage(QString htno, QString uid, bool isStudent, QString feature) const
{
    usage::logFeatureUsage(m_services->sharedBackend(), std::move(htno), std::move(uid), isStudent, std::move(feature));
}

void ScreenController::beginLoading()
{
    if (++m_pendingLoads == 1)
        Q_EMIT loadingChanged();
}

void ScreenController::endLoading()
{
    if (m_pendingLoads == 0)
        return;
    if (--m_pendingLoads == 0)
        Q_EMIT loadingChanged();
}

void ScreenController::setFailure(const QString &failure)
{
    if (failure == m_failure)
        return;
    m_failure = failure;
    Q_EMIT failedChanged();
}

} // namespace tallyra
