#pragma once

#include "core/json_value.h"

#include <QStringList>
#include <QVariantList>

namespace tallyra {

// A subject's grade distribution as its chart takes it: the labels S, A, B, C, D, E, F, Ab, unk, the share
// of each grade (0 for one the statistics leave out) and the number who appeared, once per label.
struct GradeDistribution {
    QStringList labels;
    QVariantList percentages;
    QVariantList totals;

    // Empty (no labels) when the statistics hold no grade distribution.
    static GradeDistribution fromStatistics(const JsonValue &stats);
};

} // namespace tallyra
