#pragma once

#include "main/app_backend.h"

namespace tallyra {

class BackendClient;

// The screens' backend over a backend client of the hosted service (the process-wide one in the app).
class SupabaseAppBackend final : public AppBackend {
public:
    explicit SupabaseAppBackend(BackendClient &client);

    QCoro::Task<void> initialize() override;
    bool hasSession() const override;
    QCoro::Task<JsonValue> rpc(RpcCall call) override;
    QCoro::Task<FunctionResponse> invokeFunction(FunctionCall call) override;
    AuthClient &auth() override;

    BackendClient &client() { return m_client; }

private:
    BackendClient &m_client;
};

} // namespace tallyra
