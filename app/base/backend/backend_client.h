#pragma once

#include "answer_cache.h"
#include "app_backend.h"
#include "backend_error.h"
#include "core/json_value.h"
#include "http_transport.h"
#include "rpc_catalogue.h"

#include <QObject>
#include <QString>

#include <memory>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

namespace tallyra {

class AuthClient;
class PluginRegistry;

struct BackendConfig {
    QString url;     // the project URL, e.g. https://<ref>.supabase.co
    QString anonKey; // the anonymous key (a JWT)
    QString schema = QStringLiteral("public");
    RequestTimeouts timeouts;
    // The session is refreshed this long before its access token ends (and a call made closer to the end
    // than this waits for the refresh first).
    std::chrono::seconds refreshMargin{90};
    // Where procedure answers that carry a validator are kept (none when empty), and how much of them.
    QString answerCacheDirectory;
    qint64 answerCacheBytes = qint64(256) << 20;

    // The build's settings (cmake/BuildSettings.cmake); TALLYRA_BACKEND_URL and TALLYRA_ANON_KEY in the
    // environment take their place when set.
    static BackendConfig fromBuildSettings();
};

// The answer of an edge function.
struct FunctionResponse {
    int status = 0;
    QByteArray body;
    JsonValue data; // the body decoded, when it was JSON; null otherwise
};

// The backend client: remote procedures, edge functions and authentication of the hosted service.
// Every request carries the anonymous key and, as bearer token, the signed-in user's access token (the
// anonymous key without a session). No call is retried. A procedure answer that comes with a validator
// is kept in the answer cache and revalidated when asked for again: unchanged, it is not sent again.
class BackendClient : public QObject, public AppBackend {
    Q_OBJECT
public:
    // `plugins` are the platform's channels: the stored session and incoming links come through them.
    BackendClient(BackendConfig config, std::shared_ptr<PluginRegistry> plugins, QObject *parent = nullptr);
    ~BackendClient() override;

    // Checks the configuration, restores a stored session and starts watching incoming links. Throws
    // BackendError (kind Config) when the client cannot work at all.
    QCoro::Task<void> initialize() override;
    bool hasSession() const override;

    const BackendConfig &config() const { return m_config; }
    QString restUrl() const;      // <url>/rest/v1
    QString authUrl() const;      // <url>/auth/v1
    QString functionsUrl() const; // <url>/functions/v1

    // Calls a procedure with its parameters (a JSON object, or null for none) and returns the decoded
    // answer: object members in the server's order; null for an empty answer. Big answers, and every
    // answer read from or written to the cache, are decoded on a worker thread. Throws BackendError.
    QCoro::Task<JsonValue> rpc(RpcCall call) override;

    // Calls an edge function with a JSON body. A 2xx status is success; any other throws a BackendError
    // carrying the status and the body.
    QCoro::Task<FunctionResponse> invokeFunction(FunctionCall call) override;

    AuthClient &auth() override { return *m_auth; }
    AnswerCache *answerCache() { return m_cache.get(); }
    const AuthClient &auth() const { return *m_auth; }
    HttpTransport &transport() { return m_transport; }
    PluginRegistry &plugins() const { return *m_plugins; }

    // The headers every request carries, with the given bearer token.
    QList<QPair<QByteArray, QByteArray>> baseHeaders(const QByteArray &bearer) const;

    // Replies at least this large are decoded off the UI thread.
    static constexpr qsizetype offThreadDecodeBytes = 256 * 1024;

private:
    void checkConfigured() const;
    // The answer's JSON, kept in the cache under `key` when it carries a validator.
    QCoro::Task<JsonValue> decodeAnswer(QByteArray key, HttpResponse response);

    BackendConfig m_config;
    std::shared_ptr<PluginRegistry> m_plugins;
    HttpTransport m_transport;
    std::shared_ptr<AnswerCache> m_cache; // shared with the workers that read and write it
    std::unique_ptr<AuthClient> m_auth;
};

// Decodes a reply body into a JSON value; big bodies are decoded on a worker thread so that the UI thread
// keeps drawing. Throws BackendError (kind Decode) for text that is not JSON.
QCoro::Task<JsonValue> decodeJsonReply(QByteArray body);

} // namespace tallyra
