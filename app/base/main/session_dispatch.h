#pragma once

#include <QString>
#include <optional>

namespace tallyra {

// Where the splash screen leads, from the session and the enrolment keys in the preferences.
struct StartDestination {
    enum Kind { Onboarding, StudentMain, OtherMain };
    Kind kind = Onboarding;
    // A launch is counted only when the app goes straight to a main screen.
    bool logsLaunch() const { return kind != Onboarding; }
};

struct StoredEnrolment {
    std::optional<QString> hallTicketNumber;
    std::optional<QString> name;
    std::optional<bool> isStudent;
};

StartDestination decideStartDestination(bool hasSession, const StoredEnrolment &enrolment);

} // namespace tallyra
