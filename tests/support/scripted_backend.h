#pragma once

// A backend that answers each procedure as the test says: records every call with its parameters, can
// hold the answers back (all, or one procedure's) until the test lets them go, and fails any procedure it
// has no answer for.

#include "backend/app_backend.h"
#include "backend/backend_error.h"

#include <qcoro/qcorotimer.h>

#include <QSet>
#include <QStringList>

#include <functional>
#include <map>
#include <vector>

namespace tallyra::test {

class ScriptedBackend final : public AppBackend {
public:
    std::map<QString, std::function<JsonValue()>> answers;
    QStringList calls;
    std::vector<nlohmann::ordered_json> params;
    // While true, answers wait; and so do those of the procedures named here, while they are named.
    bool holding = false;
    QStringList held;
    // Calls (by their place in `calls`) whose answers wait while they are listed here.
    QSet<qsizetype> heldCalls;
    // The parameters of the call whose answer is being made (for answers that depend on them).
    nlohmann::ordered_json answering;
    // The edge functions' answer; they succeed unless the test says otherwise.
    std::function<FunctionResponse()> functionAnswer = [] { return FunctionResponse{200, {}, {}}; };

    // The parameters of each call of one procedure, in order.
    std::vector<nlohmann::ordered_json> callsOf(const QString &procedure) const
    {
        std::vector<nlohmann::ordered_json> found;
        for (qsizetype i = 0; i < calls.size(); ++i)
            if (calls[i] == procedure)
                found.push_back(params[size_t(i)]);
        return found;
    }

    QCoro::Task<void> initialize() override { co_return; }
    bool hasSession() const override { return false; }
    QCoro::Task<JsonValue> rpc(RpcCall call) override
    {
        calls << call.name;
        params.push_back(call.params);
        const qsizetype place = calls.size() - 1;
        while (holding || held.contains(call.name) || heldCalls.contains(place))
            co_await QCoro::sleepFor(std::chrono::milliseconds(10));
        const auto answer = answers.find(call.name);
        if (answer == answers.end())
            throw BackendError(BackendError::Kind::Http, QStringLiteral("unknown procedure"), 404,
                               QStringLiteral("PGRST202"));
        answering = call.params;
        co_return answer->second();
    }
    QCoro::Task<FunctionResponse> invokeFunction(FunctionCall call) override
    {
        calls << QStringLiteral("function:") + call.name;
        // Kept in step with `calls`, so that callsOf() finds each call's parameters.
        params.push_back({});
        co_return functionAnswer();
    }
    AuthClient &auth() override { throw BackendError(BackendError::Kind::Config, QStringLiteral("no auth here")); }
};

} // namespace tallyra::test
