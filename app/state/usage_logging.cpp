#include "usage_logging.h"

#include "backend/backend_client.h"
#include "backend/rpc_catalogue.h"
#include "state/analytics.h"

namespace tallyra::usage {

QCoro::Task<void> incrementFeatureUsage(BackendClient *client, QString htno, QString uid, bool isStudent, QString feature)
{
    RpcCall call = isStudent ? rpc::increment_feature_usage(htno, uid, feature)
                             : rpc::increment_feature_usage_non_student(uid, feature);
    co_await client->rpc(std::move(call));
}

QCoro::Task<void> incrementFeatureUsage(QString htno, QString uid, bool isStudent, QString feature)
{
    co_await incrementFeatureUsage(&supabase(), std::move(htno), std::move(uid), isStudent, std::move(feature));
}

void logFeatureUsage(QString htno, QString uid, bool isStudent, QString feature)
{
    [](QString htno, QString uid, bool isStudent, QString feature) -> QCoro::Task<void> {
        try {
            co_await incrementFeatureUsage(htno, uid, isStudent, feature);
        } catch (...) {
        }
    }(std::move(htno), std::move(uid), isStudent, std::move(feature));
}

void logAnalyticsEvent(const QString &name, const QString &parameter, const QString &value)
{
    QVariantMap parameters;
    parameters.insert(parameter, value);
    analytics::logEvent(name, parameters);
}

} // namespace tallyra::usage
