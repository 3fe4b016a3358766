#include "grade_distribution.h"

#include "core/decimal_text.h"
#include "core/grade_shares.h"

namespace tallyra {

GradeDistribution GradeDistribution::fromStatistics(const JsonValue &stats)
{
    GradeDistribution distribution;
    const JsonValue shares = stats.value("gpa_distribution");
    if (!shares.isObject() || shares.isEmpty())
        return distribution;
    const double appeared = readDecimal(stats.value("total_appeared")).value_or(0);
    for (const auto &[label, key] : gradeShareKeys()) {
        distribution.labels.append(label);
        distribution.percentages.append(readDecimal(shares.value(key)).value_or(0));
        distribution.totals.append(appeared);
    }
    return distribution;
}

} // namespace tallyra
