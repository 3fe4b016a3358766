#include "supabase_app_backend.h"

#include "auth_client.h"
#include "backend_client.h"
#include "state/usage_logging.h"

namespace tallyra {

SupabaseAppBackend::SupabaseAppBackend(BackendClient *client) : m_client(client ? client : &supabase()) {}

QCoro::Task<void> SupabaseAppBackend::initialize()
{
    co_await m_client->initialize();
}

bool SupabaseAppBackend::hasSession() const
{
    return m_client->auth().currentSession().has_value();
}

QCoro::Task<void> SupabaseAppBackend::incrementFeatureUsage(QString htno, QString uid, bool isStudent, QString feature)
{
    co_await usage::incrementFeatureUsage(m_client, std::move(htno), std::move(uid), isStudent, std::move(feature));
}

} // namespace tallyra
