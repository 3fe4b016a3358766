#pragma once

#include "main/app_backend.h"

namespace tallyra {

class BackendClient;

// Start-up's view of the real backend client.
class SupabaseAppBackend final : public AppBackend {
public:
    // The process-wide client unless another is given.
    explicit SupabaseAppBackend(BackendClient *client = nullptr);

    QCoro::Task<void> initialize() override;
    bool hasSession() const override;
    QCoro::Task<void> incrementFeatureUsage(QString htno, QString uid, bool isStudent, QString feature) override;

private:
    BackendClient *m_client;
};

} // namespace tallyra
