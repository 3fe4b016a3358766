#include "session_dispatch.h"

namespace tallyra {

StartDestination decideStartDestination(bool hasSession, const StoredEnrolment &enrolment)
{
    if (!hasSession || !enrolment.isStudent.has_value())
        return {StartDestination::Onboarding};
    if (!enrolment.hallTicketNumber || enrolment.hallTicketNumber->isEmpty())
        return {StartDestination::Onboarding};
    // A non-student's record carries the empty name, so only an absent name sends the user back.
    if (!enrolment.name)
        return {StartDestination::Onboarding};
    return {*enrolment.isStudent ? StartDestination::StudentMain : StartDestination::OtherMain};
}

} // namespace tallyra
