#include "app_backend.h"

#include "backend/backend_client.h"
#include "backend/backend_error.h"

using namespace Qt::Literals::StringLiterals;

namespace tallyra {

QCoro::Task<void> AppBackend::incrementFeatureUsage(QString htno, QString uid, bool isStudent, QString feature)
{
    // Built before the await: GCC 12 destroys a conditional's temporary twice inside a co_await.
    RpcCall call = isStudent ? rpc::increment_feature_usage(htno, uid, feature)
                             : rpc::increment_feature_usage_non_student(uid, feature);
    co_await rpc(std::move(call));
}

namespace {

BackendError noBackend()
{
    return BackendError(BackendError::Kind::Config, u"no backend is configured"_s);
}

} // namespace

QCoro::Task<void> OfflineBackend::initialize()
{
    co_return;
}

QCoro::Task<JsonValue> OfflineBackend::rpc(RpcCall)
{
    throw noBackend();
    co_return JsonValue();
}

QCoro::Task<FunctionResponse> OfflineBackend::invokeFunction(FunctionCall)
{
    throw noBackend();
    co_return FunctionResponse();
}

AuthClient &OfflineBackend::auth()
{
    throw noBackend();
}

} // namespace tallyra
