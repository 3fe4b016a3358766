#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

// The arithmetic of the SGPA and CGPA calculators, apart from any screen.
namespace tallyra::gpa {

// One course (SGPA) or semester (CGPA): its credits and the value the student entered, none until he does.
struct Row {
    double credits = 0;
    std::optional<double> entry;
};

// The credit-weighted mean of the entries to two decimals; none (nothing to compute) when a row has no
// entry yet or the credits add up to 0. Only entered values count: a row never stands in with its credits.
std::optional<double> weightedMean(const std::vector<Row> &rows);

// A value to two decimals, from its exact binary value: the nearest two-decimal number, and an exact tie
// (8.125) goes up (8.13); negatives mirror that.
double roundHalfUpToTwoDecimals(double value);

// What it takes to reach a target CGPA with the semesters left.
struct TargetOutcome {
    enum class Kind {
        Needed,         // `sgpa` in each remaining semester reaches it
        AlreadyReached, // the CGPA so far is at or above it; `sgpa` in each remaining semester keeps it (0: any)
        NotReachable,   // even 10.0 in every remaining semester gives only `sgpa`
    };
    Kind kind = Kind::Needed;
    double sgpa = 0;
    bool semestersLeft = true;

    bool operator==(const TargetOutcome &) const = default;
    // The sentence the calculator shows.
    QString text() const;
};

// The SGPA each remaining semester needs (the same for all, rounded up to two decimals, so that it is
// enough), from the completed semesters (their SGPAs and credits) and the credits of those left. None when
// a completed semester has no SGPA, no credits count at all, or the target lies outside 0 to 10.
std::optional<TargetOutcome> sgpaForTarget(const std::vector<Row> &completed,
                                           const std::vector<double> &remainingCredits, double target);

// Lateral entries (roll 300 and above, the last three digits of the hall ticket number) join in the second
// year: the semester credits the CGPA is weighed with count semester "1" as "2" and, from two completed
// semesters on, semester "2" as "0". Entries are added at the end when absent; other numbers are left as
// they came.
nlohmann::ordered_json lateralEntryCredits(nlohmann::ordered_json credits, const QString &hallTicketNumber,
                                           int completedCount);

} // namespace tallyra::gpa
