#include "app_backend.h"

#include "backend/backend_client.h"

namespace tallyra {

QCoro::Task<void> AppBackend::incrementFeatureUsage(QString htno, QString uid, bool isStudent, QString feature)
{
    // Built before the await: GCC 12 destroys a conditional's temporary twice inside a co_await.
    RpcCall call = isStudent ? rpc::increment_feature_usage(htno, uid, feature)
                             : rpc::increment_feature_usage_non_student(uid, feature);
    co_await rpc(std::move(call));
}

} // namespace tallyra
