#include "backend_client.h"

#include "auth_client.h"
#include "build_settings.h"

#include <QFuture>
#include <QPromise>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThreadPool>
#include <QUrl>

#include <functional>

#include <qcoro/qcorofuture.h>

using namespace Qt::Literals::StringLiterals;

namespace tallyra {

namespace {

BackendConfig normalized(BackendConfig config)
{
    while (config.url.endsWith(u'/'))
        config.url.chop(1);
    return config;
}

// Procedure and function names go into the request path: only plain identifiers are let through.
bool isPlainName(const QString &name)
{
    static const QRegularExpression plain(u"^[A-Za-z_][A-Za-z0-9_]*$"_s);
    return plain.match(name).hasMatch();
}

BackendError decodeError(const QString &reason)
{
    return BackendError(BackendError::Kind::Decode, u"The server's answer is not valid JSON: "_s + reason);
}

// Runs `work` (which decodes, and may read or write the cache) on a worker thread; the UI thread only
// learns of the outcome. Throws BackendError (kind Decode) for text that is not JSON.
QCoro::Task<std::optional<JsonValue>> offThread(std::function<std::optional<JsonValue>()> work)
{
    struct Outcome {
        std::optional<JsonValue> value;
        QString error;
    };
    auto promise = std::make_shared<QPromise<Outcome>>();
    QFuture<Outcome> future = promise->future();
    promise->start();
    QThreadPool::globalInstance()->start([promise, work = std::move(work)] {
        Outcome outcome;
        try {
            outcome.value = work();
        } catch (const std::exception &error) {
            outcome.error = QString::fromUtf8(error.what());
        }
        promise->addResult(std::move(outcome));
        promise->finish();
    });
    const Outcome outcome = co_await future;
    if (!outcome.error.isEmpty())
        throw decodeError(outcome.error);
    co_return outcome.value;
}

// An empty variable counts as unset: the build's value stays.
QString environmentOr(const char *variable, const char *builtValue)
{
    const QString value = qEnvironmentVariable(variable);
    return value.isEmpty() ? QString::fromUtf8(builtValue) : value;
}

} // namespace

BackendConfig BackendConfig::fromBuildSettings()
{
    // A development override: ./run points the program at the backend it just started without rebuilding.
    BackendConfig config;
    config.url = environmentOr("TALLYRA_BACKEND_URL", settings::backendUrl);
    config.anonKey = environmentOr("TALLYRA_ANON_KEY", settings::anonKey);
    config.answerCacheDirectory =
        QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/answers");
    return config;
}

BackendClient::BackendClient(BackendConfig config, std::shared_ptr<PluginRegistry> plugins, QObject *parent)
    : QObject(parent), m_config(normalized(std::move(config))), m_plugins(std::move(plugins)),
      m_transport(m_config.timeouts), m_auth(std::make_unique<AuthClient>(*this))
{
    if (!m_config.answerCacheDirectory.isEmpty())
        m_cache = std::make_shared<AnswerCache>(m_config.answerCacheDirectory, m_config.answerCacheBytes);
}

BackendClient::~BackendClient() = default;

QString BackendClient::restUrl() const
{
    return m_config.url + u"/rest/v1"_s;
}

QString BackendClient::authUrl() const
{
    return m_config.url + u"/auth/v1"_s;
}

QString BackendClient::functionsUrl() const
{
    return m_config.url + u"/functions/v1"_s;
}

void BackendClient::checkConfigured() const
{
    const QUrl url(m_config.url, QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http"))
        || url.host().isEmpty())
        throw BackendError(BackendError::Kind::Config,
                           u"The backend address is not set up (\"%1\")"_s.arg(m_config.url));
    if (m_config.anonKey.isEmpty())
        throw BackendError(BackendError::Kind::Config, u"The backend's anonymous key is not set up"_s);
}

QList<QPair<QByteArray, QByteArray>> BackendClient::baseHeaders(const QByteArray &bearer) const
{
    return {
        {"apikey", m_config.anonKey.toUtf8()},
        {"Authorization", "Bearer " + bearer},
        {"Accept", "application/json"},
        {"X-Client-Info", "tallyra-desktop/1.0"},
    };
}

QCoro::Task<void> BackendClient::initialize()
{
    checkConfigured();
    co_await m_auth->initialize();
}

bool BackendClient::hasSession() const
{
    return m_auth->currentSession().has_value();
}

QCoro::Task<JsonValue> BackendClient::rpc(RpcCall call)
{
    checkConfigured();
    const QString name = std::move(call.name);
    const nlohmann::ordered_json params = std::move(call.params);
    if (!isPlainName(name))
        throw BackendError(BackendError::Kind::Usage, u"Not a procedure name: \"%1\""_s.arg(name));
    if (!params.is_null() && !params.is_object())
        throw BackendError(BackendError::Kind::Usage, u"The parameters of %1 are not a JSON object"_s.arg(name));
    HttpRequest request;
    request.method = "POST";
    request.url = QUrl(restUrl() + u"/rpc/"_s + name);
    request.body = params.is_null() ? QByteArray("{}") : QByteArray::fromStdString(params.dump());
    const QByteArray bearer = co_await m_auth->bearerToken();
    request.headers = baseHeaders(bearer);
    request.headers.emplace_back("Content-Type", "application/json");
    request.headers.emplace_back("Content-Profile", m_config.schema.toUtf8());

    const QByteArray key = m_cache ? AnswerCache::keyFor(request.url, request.body) : QByteArray();
    const QByteArray held = m_cache ? m_cache->tagFor(key) : QByteArray();
    if (!held.isEmpty()) {
        HttpRequest revalidation = request;
        revalidation.headers.emplace_back("If-None-Match", held);
        HttpResponse answer = co_await m_transport.send(std::move(revalidation));
        if (answer.status == 304) {
            std::shared_ptr<AnswerCache> cache = m_cache;
            // Built before the co_await: GCC 12 may destroy a temporary in its arguments twice.
            std::function<std::optional<JsonValue>()> readKept = [cache, key]() -> std::optional<JsonValue> {
                std::optional<QByteArray> body = cache->load(key);
                if (!body)
                    return std::nullopt;
                try {
                    return JsonValue::parse(std::move(*body));
                } catch (const JsonParseError &) {
                    cache->forget(key); // damaged on disk: asked for again below
                    return std::nullopt;
                }
            };
            std::optional<JsonValue> kept = co_await offThread(std::move(readKept));
            if (kept)
                co_return std::move(*kept);
            // The held answer is gone: ask for it whole.
        } else {
            co_return co_await decodeAnswer(key, std::move(answer));
        }
    }
    HttpResponse answer = co_await m_transport.send(std::move(request));
    co_return co_await decodeAnswer(key, std::move(answer));
}

QCoro::Task<JsonValue> BackendClient::decodeAnswer(QByteArray key, HttpResponse response)
{
    if (!response.isSuccess())
        throw BackendError::fromHttpResponse(response.status, response.body);
    const QByteArray tag = response.headers.value("etag");
    if (!m_cache || tag.isEmpty() || key.isEmpty())
        co_return co_await decodeJsonReply(std::move(response.body));
    // Kept only once it decodes (a damaged answer is never held), and written after the answer is handed
    // on, so the disk never delays it.
    std::shared_ptr<AnswerCache> cache = m_cache;
    std::function<std::optional<JsonValue>()> decodeAndKeep = [cache, key, tag, body = std::move(response.body)] {
        std::optional<JsonValue> decoded = JsonValue::parse(body);
        QThreadPool::globalInstance()->start([cache, key, tag, body] { cache->store(key, tag, body); });
        return decoded;
    };
    std::optional<JsonValue> value = co_await offThread(std::move(decodeAndKeep));
    co_return std::move(*value);
}

QCoro::Task<FunctionResponse> BackendClient::invokeFunction(FunctionCall call)
{
    checkConfigured();
    const QString name = std::move(call.name);
    const nlohmann::ordered_json body = std::move(call.body);
    if (!isPlainName(name))
        throw BackendError(BackendError::Kind::Usage, u"Not a function name: \"%1\""_s.arg(name));
    HttpRequest request;
    request.method = "POST";
    request.url = QUrl(functionsUrl() + u'/' + name);
    request.body = QByteArray::fromStdString(body.dump());
    const QByteArray bearer = co_await m_auth->bearerToken();
    request.headers = baseHeaders(bearer);
    request.headers.emplace_back("Content-Type", "application/json");
    HttpResponse response = co_await m_transport.send(std::move(request));
    if (!response.isSuccess())
        throw BackendError::fromHttpResponse(response.status, response.body);
    FunctionResponse result;
    result.status = response.status;
    const bool isJson = response.headers.value("content-type").contains("json");
    if (isJson) {
        try {
            result.data = JsonValue::parse(response.body);
        } catch (const JsonParseError &error) {
            throw decodeError(QString::fromUtf8(error.what()));
        }
    }
    result.body = std::move(response.body);
    co_return result;
}

QCoro::Task<JsonValue> decodeJsonReply(QByteArray body)
{
    if (body.size() < BackendClient::offThreadDecodeBytes) {
        try {
            co_return JsonValue::parse(std::move(body));
        } catch (const JsonParseError &error) {
            throw decodeError(QString::fromUtf8(error.what()));
        }
    }
    std::function<std::optional<JsonValue>()> decode = [body = std::move(body)]() mutable {
        return JsonValue::parse(std::move(body));
    };
    std::optional<JsonValue> value = co_await offThread(std::move(decode));
    co_return std::move(*value);
}

} // namespace tallyra
