#include "main/session_dispatch.h"

#include <gtest/gtest.h>

using tallyra::decideStartDestination;
using tallyra::StartDestination;
using tallyra::StoredEnrolment;

namespace {

struct DispatchCase {
    const char *label;
    bool hasSession;
    StoredEnrolment enrolment;
    StartDestination::Kind expected;
};

const QString htno = QStringLiteral("236110733001");

} // namespace

TEST(SessionDispatch, FirstMatchingRowOfTheTableWins)
{
    const DispatchCase cases[] = {
        {"no session, everything stored", false, {htno, QStringLiteral("Asha"), true}, StartDestination::Onboarding},
        {"no session, nothing stored", false, {}, StartDestination::Onboarding},
        {"isStudent absent", true, {htno, QStringLiteral("Asha"), std::nullopt}, StartDestination::Onboarding},
        {"hall ticket number empty", true, {QString(), QStringLiteral("Asha"), true}, StartDestination::Onboarding},
        {"hall ticket number absent", true, {std::nullopt, QStringLiteral("Asha"), true}, StartDestination::Onboarding},
        {"name absent", true, {htno, std::nullopt, true}, StartDestination::Onboarding},
        {"student", true, {htno, QStringLiteral("Asha"), true}, StartDestination::StudentMain},
        {"student with the empty name", true, {htno, QString(), true}, StartDestination::StudentMain},
        {"other user", true, {QStringLiteral("000000000000"), QString(), false}, StartDestination::OtherMain},
    };
    for (const auto &c : cases) {
        const StartDestination destination = decideStartDestination(c.hasSession, c.enrolment);
        EXPECT_EQ(destination.kind, c.expected) << c.label;
        EXPECT_EQ(destination.logsLaunch(), c.expected != StartDestination::Onboarding) << c.label;
    }
}
