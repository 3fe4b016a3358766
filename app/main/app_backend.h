#pragma once

#include <QString>
#include <memory>

#include <qcoro/qcorotask.h>

namespace tallyra {

// What start-up needs from the backend: initialise it (restoring a stored session), tell whether a
// session exists, and count a feature use. The backend client installs its implementation at start;
// until one is installed the app runs without a session, and tests install fakes.
class AppBackend {
public:
    virtual ~AppBackend() = default;

    virtual QCoro::Task<void> initialize() = 0;
    virtual bool hasSession() const = 0;
    // Sends one usage count; the student form carries the hall ticket number, the other form does not.
    // Throws on failure; callers decide whether anybody hears of it.
    virtual QCoro::Task<void> incrementFeatureUsage(QString htno, QString uid, bool isStudent, QString feature) = 0;

    static AppBackend &current();
    static void install(std::unique_ptr<AppBackend> backend);
    // Whether a backend was installed (start-up installs the real one unless a test installed a fake).
    static bool isInstalled();
};

} // namespace tallyra
