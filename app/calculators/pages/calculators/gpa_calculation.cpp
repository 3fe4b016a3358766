#include "gpa_calculation.h"

#include <charconv>
#include <cmath>
#include <string>

namespace tallyra::gpa {

namespace {

constexpr qint64 lateralEntryRoll = 300;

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
