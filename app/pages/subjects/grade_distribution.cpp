#include "grade_distribution.h"

#include "core/decimal_text.h"

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace tallyra {

GradeDistribution GradeDistribution::fromStatistics(const JsonValue &stats)
{
    static const std::array<std::pair<QString, const char *>, 9> grades{{
        {u"S"_s, "S_percentage"},
        {u"A"_s, "A_percentage"},
        {u"B"_s, "B_percentage"},
        {u"C"_s, "C_percentage"},
        {u"D"_s, "D_percentage"},
        {u"E"_s, "E_percentage"},
        {u"F"_s, "F_percentage"},
        {u"Ab"_s, "Ab_percentage"},
        {u"unk"_s, "Unknown_percentage"},
    }};
    GradeDistribution distribution;
    const JsonValue shares = stats.value("gpa_distribution");
    if (!shares.isObject() || shares.isEmpty())
        return distribution;
    const double appeared = readDecimal(stats.value("total_appeared")).value_or(0);
    for (const auto &[label, key] : grades) {
        distribution.labels.append(label);
        distribution.percentages.append(readDecimal(shares.value(key)).value_or(0));
        distribution.totals.append(appeared);
    }
    return distribution;
}

} // namespace tallyra
