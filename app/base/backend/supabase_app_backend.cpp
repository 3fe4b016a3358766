#include "supabase_app_backend.h"

#include "auth_client.h"
#include "backend_client.h"

namespace tallyra {

SupabaseAppBackend::SupabaseAppBackend(BackendClient &client) : m_client(client) {}

QCoro::Task<void> SupabaseAppBackend::initialize()
{
    co_await m_client.initialize();
}

bool SupabaseAppBackend::hasSession() const
{
    return m_client.auth().currentSession().has_value();
}

QCoro::Task<JsonValue> SupabaseAppBackend::rpc(RpcCall call)
{
    co_return co_await m_client.rpc(std::move(call));
}

QCoro::Task<FunctionResponse> SupabaseAppBackend::invokeFunction(FunctionCall call)
{
    co_return co_await m_client.invokeFunction(std::move(call));
}

AuthClient &SupabaseAppBackend::auth()
{
    return m_client.auth();
}

} // namespace tallyra
