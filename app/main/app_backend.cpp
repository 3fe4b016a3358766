#include "app_backend.h"

#include <stdexcept>

namespace tallyra {

namespace {

class NoBackend final : public AppBackend {
public:
    QCoro::Task<void> initialize() override { co_return; }
    bool hasSession() const override { return false; }
    QCoro::Task<void> incrementFeatureUsage(QString, QString, bool, QString) override
    {
        throw std::runtime_error("no backend is configured");
        co_return;
    }
};

std::unique_ptr<AppBackend> &slot()
{
    static std::unique_ptr<AppBackend> backend = std::make_unique<NoBackend>();
    return backend;
}

bool &installed()
{
    static bool value = false;
    return value;
}

} // namespace

AppBackend &AppBackend::current()
{
    return *slot();
}

void AppBackend::install(std::unique_ptr<AppBackend> backend)
{
    installed() = backend != nullptr;
    slot() = backend ? std::move(backend) : std::make_unique<NoBackend>();
}

bool AppBackend::isInstalled()
{
    return installed();
}

} // namespace tallyra
