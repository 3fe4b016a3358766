#pragma once

#include "backend/backend_error.h"
#include "backend/rpc_catalogue.h"
#include "core/json_value.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <exception>
#include <optional>

#include <qcoro/qcorotask.h>

class QQuickItem;

namespace tallyra {

class AppBackend;
class AppServices;
class Navigator;
class NoticeQueue;
class PluginRegistry;

// What a fetch brought back: the answer, or why there is none. A screen that is gone must not be
// touched, so check screenGone() (or the answer) before anything else.
class Fetched {
public:
    enum class Status { Answered, Failed, ScreenGone };

    static Fetched answered(JsonValue value) { return Fetched(Status::Answered, std::move(value)); }
    static Fetched failed() { return Fetched(Status::Failed, {}); }
    static Fetched screenGone() { return Fetched(Status::ScreenGone, {}); }

    explicit operator bool() const { return m_status == Status::Answered; }
    bool isScreenGone() const { return m_status == Status::ScreenGone; }
    const JsonValue &value() const { return m_value; }

private:
    Fetched(Status status, JsonValue value) : m_status(status), m_value(std::move(value)) {}
    Status m_status;
    JsonValue m_value;
};

// What run() caught. The backend's errors are kept whole, so that a screen can choose its words by them.
struct Failure {
    QString text;                        // the error's own text
    std::optional<BackendError> backend; // when the backend raised it
    std::optional<AuthError> auth;       // when the authentication service refused
};

// The base of every screen's controller. Declared inside its view, it starts once when the view is
// complete, takes the services of the view's engine (or those given to `services`), and owns the
// screen's loading and failure state. fetch() is the one way a screen calls a procedure: it awaits the
// answer, stops if the screen went away meanwhile, catches and logs failures in the product's words, and
// checks the answer's shape.
// Controllers name this base with its namespace (`public tallyra::ScreenController`): Qt 6.4's type
// registrar links a type to its base only by the qualified name, and QML tooling then sees the inherited
// properties.
class ScreenController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Each screen declares its own controller")
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(tallyra::AppServices *services READ services WRITE setServices NOTIFY servicesChanged)
    // True while the screen waits for something it will show.
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    // The last fetch failed; `failure` says why (for the debug log, not for the user).
    Q_PROPERTY(bool failed READ failed NOTIFY failedChanged)
    Q_PROPERTY(QString failure READ failure NOTIFY failedChanged)

public:
    // The shape an answer must have; anything else is the error "Unexpected response format: …".
    enum class Shape { Any, Object, Array };

    explicit ScreenController(QObject *parent = nullptr);
    ~ScreenController() override;

    AppServices *services() const { return m_services; }
    void setServices(AppServices *services);
    bool loading() const { return m_pendingLoads > 0; }
    bool failed() const { return !m_failure.isEmpty(); }
    QString failure() const { return m_failure; }

    void classBegin() override;
    void componentComplete() override;

    // The back action of the screen's frame: closes the screen.
    Q_INVOKABLE virtual void close();

Q_SIGNALS:
    void servicesChanged();
    void loadingChanged();
    void failedChanged();

protected:
    // Runs once, when the view that declares the controller is complete (its services are set by then).
    virtual void start() {}

    AppBackend &backend() const;
    Navigator &navigator() const;
    NoticeQueue &notices() const;
    PluginRegistry &plugins() const;
    // The view that declares this controller, if any.
    QQuickItem *view() const;

    // Whether a fetch counts in `loading`. A screen that says itself when it is loading (only for its
    // latest request, say) fetches uncounted.
    enum class Loading { Counted, Uncounted };

    // Calls a procedure and returns its answer when it came back in `shape`; logs a failure as
    // errorPrefix followed by the error.
    QCoro::Task<Fetched> fetch(RpcCall call, Shape shape = Shape::Any,
                               QString errorPrefix = QStringLiteral("Error executing RPC: "),
                               Loading loading = Loading::Counted);
    // Runs `task`, keeping its value in `value` when given one, and returns the failure it ended with (none
    // when it succeeded), logged as errorPrefix followed by the error. It neither counts as loading nor
    // keeps the failure: the screen words it itself. Static, as it may finish after the screen is gone.
    template <typename T>
    static QCoro::Task<std::optional<Failure>> run(QCoro::Task<T> task, QString errorPrefix, T *value = nullptr);
    // An answer of the right shape that still lacks what the screen reads: logged and kept as the failure
    // exactly as fetch() does for a wrong shape ("Unexpected response format: " and the value).
    Fetched unexpectedAnswer(const JsonValue &answer, const QString &errorPrefix);
    // One usage count, left running.
    void logFeatureUsage(QString htno, QString uid, bool isStudent, QString feature) const;

    // Loading is counted: it ends when every begin has had its end.
    void beginLoading();
    void endLoading();
    void setFailure(const QString &failure);

private:
    static std::optional<Failure> logged(const std::exception_ptr &error, const QString &errorPrefix);

    AppServices *m_services = nullptr;
    int m_pendingLoads = 0;
    QString m_failure;
    bool m_started = false;
};

template <typename T>
QCoro::Task<std::optional<Failure>> ScreenController::run(QCoro::Task<T> task, QString errorPrefix, T *value)
{
    std::exception_ptr error;
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
        } else {
            T result = co_await std::move(task);
            if (value)
                *value = std::move(result);
        }
    } catch (const std::exception &) {
        error = std::current_exception();
    }
    co_return logged(error, errorPrefix);
}

} // namespace tallyra
