#pragma once

#include "core/json_value.h"
#include "models/labelled_figure.h"

#include <QColor>

// What the profile's statistics show of a student's profile map: the credits gauge, the value boxes and
// the progression chart's CGPA.
namespace tallyra::profile_figures {

struct CreditsGauge {
    double earned = 0;
    double total = 0;
    // Accent green when he passed and earned every credit, amber when he passed without all of them,
    // alert red otherwise.
    QColor color;
};

CreditsGauge creditsGauge(const JsonValue &profile);
// "CGPA": two decimals in accent green, or "_.__" in alert red without one.
LabelledFigure cgpa(const JsonValue &profile);
// "Backlogs": the total, "--" when null, in alert red.
LabelledFigure backlogs(const JsonValue &profile);
// "Status": the performance, accent green when "Passed", else alert red.
LabelledFigure status(const JsonValue &profile);
// The CGPA the progression chart draws: 5 without one.
double chartCgpa(const JsonValue &profile);

bool passed(const JsonValue &profile);
bool failed(const JsonValue &profile);

} // namespace tallyra::profile_figures
