#pragma once

#include "backend/rpc_catalogue.h"

#include <QString>

#include <memory>

#include <qcoro/qcorotask.h>

namespace tallyra {

class AuthClient;
class JsonValue;
struct FunctionResponse;

// Everything the screens ask of the backend: its start, the session, remote procedures, the edge
// function, authentication and usage counters. The entry point hands the real one (a backend client of
// the window's services) to every screen; tests hand in their own.
class AppBackend {
public:
    virtual ~AppBackend() = default;

    // Starts the backend, restoring a stored session.
    virtual QCoro::Task<void> initialize() = 0;
    virtual bool hasSession() const = 0;
    // A procedure's decoded answer; throws BackendError.
    virtual QCoro::Task<JsonValue> rpc(RpcCall call) = 0;
    // An edge function's answer; throws BackendError.
    virtual QCoro::Task<FunctionResponse> invokeFunction(FunctionCall call) = 0;
    // The authentication service; throws BackendError when there is none.
    virtual AuthClient &auth() = 0;
    // One usage count for `feature`: a student's count carries his hall ticket number, anybody else's
    // only the uid (never the demo hall ticket number). Throws BackendError.
    virtual QCoro::Task<void> incrementFeatureUsage(QString htno, QString uid, bool isStudent, QString feature);
};

// A backend that outlives everything handed it (a test's or a benchmark's client), where a shared one is
// asked for: nothing is released when the last user lets go.
inline std::shared_ptr<AppBackend> unowned(AppBackend &backend)
{
    return std::shared_ptr<AppBackend>(std::shared_ptr<AppBackend>(), &backend);
}

} // namespace tallyra
