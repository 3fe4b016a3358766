#pragma once

// The screens' backend in tests: a session or none, the usage counts the screens start (in their order),
// and every other call handed to a real backend client when the test gives one (a fake HTTP server or
// the local stack).

#include "backend/app_backend.h"
#include "backend/backend_client.h"
#include "backend/backend_error.h"

#include <QString>

#include <vector>

namespace tallyra::test {

struct RecordedCount {
    QString htno, uid, feature;
    bool isStudent;
};

class TestBackend final : public AppBackend {
public:
    explicit TestBackend(bool session = false, BackendClient *client = nullptr) : m_session(session), m_client(client)
    {
    }

    QCoro::Task<void> initialize() override { co_return; }
    bool hasSession() const override { return m_session; }
    QCoro::Task<JsonValue> rpc(RpcCall call) override { co_return co_await client().rpc(std::move(call)); }
    QCoro::Task<FunctionResponse> invokeFunction(FunctionCall call) override
    {
        co_return co_await client().invokeFunction(std::move(call));
    }
    AuthClient &auth() override { return client().auth(); }
    QCoro::Task<void> incrementFeatureUsage(QString htno, QString uid, bool isStudent, QString feature) override
    {
        counts.push_back({htno, uid, feature, isStudent});
        co_return;
    }

    std::vector<RecordedCount> counts;

private:
    BackendClient &client()
    {
        if (!m_client)
            throw BackendError(BackendError::Kind::Config, QStringLiteral("this test gave the backend no client"));
        return *m_client;
    }

    bool m_session;
    BackendClient *m_client;
};

} // namespace tallyra::test
