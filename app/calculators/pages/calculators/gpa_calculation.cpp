#include "gpa_calculation.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace tallyra::gpa {

namespace {

constexpr qint64 lateralEntryRoll = 300;
constexpr double bestSgpa = 10;
// Below a millionth of a hundredth, a difference is the binary representation's, not the figures'.
constexpr double slack = 1e-6;

double upToTwoDecimals(double value)
{
    return std::ceil(value * 100 - slack) / 100;
}

double downToTwoDecimals(double value)
{
    return std::floor(value * 100 + slack) / 100;
}

} // namespace

std::optional<double> weightedMean(const std::vector<Row> &rows)
{
    double weighted = 0;
    double credits = 0;
    for (const Row &row : rows) {
        if (!row.entry)
            return std::nullopt;
        weighted += *row.entry * row.credits;
        credits += row.credits;
    }
    if (credits == 0 || !std::isfinite(weighted / credits))
        return std::nullopt;
    return roundHalfUpToTwoDecimals(weighted / credits);
}

double roundHalfUpToTwoDecimals(double value)
{
    if (!std::isfinite(value))
        return value;
    if (value < 0)
        return -roundHalfUpToTwoDecimals(-value);
    // Every double has a finite decimal expansion; printed whole, the digit after the second decimal alone
    // decides: the rest is at least half a hundredth exactly when that digit is 5 or more.
    std::string digits(1500, '\0');
    const auto [end, error] =
        std::to_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed, 1100);
    if (error != std::errc())
        return value;
    digits.resize(std::size_t(end - digits.data()));
    const std::size_t point = digits.find('.');
    const double whole = std::stod(digits.substr(0, point));
    const int hundredths = (digits[point + 1] - '0') * 10 + (digits[point + 2] - '0');
    const bool up = digits[point + 3] >= '5';
    return (whole * 100 + hundredths + (up ? 1 : 0)) / 100;
}

QString TargetOutcome::text() const
{
    const QString figure = QString::number(sgpa, 'f', 2);
    switch (kind) {
    case Kind::Needed:
        return QStringLiteral("SGPA %1 needed in each remaining semester").arg(figure);
    case Kind::AlreadyReached:
        if (sgpa <= 0)
            return QStringLiteral("Already reached");
        return QStringLiteral("Already reached: keep SGPA %1 in each remaining semester to stay there").arg(figure);
    case Kind::NotReachable:
        if (!semestersLeft)
            return QStringLiteral("Not reachable: no semester is left, and the CGPA stays %1").arg(figure);
        return QStringLiteral("Not reachable: even 10.0 in every remaining semester gives %1").arg(figure);
    }
    return {};
}

std::optional<TargetOutcome> sgpaForTarget(const std::vector<Row> &completed,
                                           const std::vector<double> &remainingCredits, double target)
{
    if (!std::isfinite(target) || target <= 0 || target > bestSgpa)
        return std::nullopt;
    double earned = 0;
    double credits = 0;
    for (const Row &row : completed) {
        if (!row.entry)
            return std::nullopt;
        earned += *row.entry * row.credits;
        credits += row.credits;
    }
    double left = 0;
    for (double semester : remainingCredits)
        left += semester;
    if (credits + left <= 0)
        return std::nullopt;

    TargetOutcome outcome;
    outcome.semestersLeft = left > 0;
    const bool reached = credits > 0 && earned / credits >= target - slack;
    if (left <= 0) {
        outcome.kind = reached ? TargetOutcome::Kind::AlreadyReached : TargetOutcome::Kind::NotReachable;
        outcome.sgpa = reached ? 0 : downToTwoDecimals(earned / credits);
        return outcome;
    }
    const double needed = (target * (credits + left) - earned) / left;
    if (reached) {
        outcome.kind = TargetOutcome::Kind::AlreadyReached;
        outcome.sgpa = std::max(0.0, upToTwoDecimals(needed));
    } else if (needed > bestSgpa + slack) {
        outcome.kind = TargetOutcome::Kind::NotReachable;
        outcome.sgpa = downToTwoDecimals((earned + bestSgpa * left) / (credits + left));
    } else {
        outcome.kind = TargetOutcome::Kind::Needed;
        outcome.sgpa = std::min(bestSgpa, upToTwoDecimals(needed));
    }
    return outcome;
}

nlohmann::ordered_json lateralEntryCredits(nlohmann::ordered_json credits, const QString &hallTicketNumber,
                                           int completedCount)
{
    bool numeric = false;
    const qint64 number = hallTicketNumber.toLongLong(&numeric);
    if (!numeric || number % 1000 < lateralEntryRoll || !credits.is_object())
        return credits;
    credits["1"] = "2";
    if (completedCount >= 2)
        credits["2"] = "0";
    return credits;
}

} // namespace tallyra::gpa
