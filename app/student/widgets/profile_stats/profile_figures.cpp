#include "profile_figures.h"

#include "config/theme/palette.h"
#include "core/decimal_text.h"
#include "core/display_text.h"

using namespace Qt::Literals::StringLiterals;

namespace tallyra::profile_figures {

namespace {

QColor color(QRgb rgb)
{
    return QColor::fromRgba(rgb);
}

} // namespace

bool passed(const JsonValue &profile)
{
    return profile.value("performance").stringView() == "Passed";
}

bool failed(const JsonValue &profile)
{
    return profile.value("performance").stringView() == "Failed";
}

CreditsGauge creditsGauge(const JsonValue &profile)
{
    const std::optional<double> earned = readDecimal(profile.value("credits_earned"));
    const std::optional<double> total = readDecimal(profile.value("total_credits"));
    CreditsGauge gauge;
    gauge.earned = earned.value_or(0);
    gauge.total = total.value_or(0);
    if (!passed(profile))
        gauge.color = color(palette::alertRed);
    else
        gauge.color = color(earned && total && *earned == *total ? palette::accentGreen : palette::amber);
    return gauge;
}

LabelledFigure cgpa(const JsonValue &profile)
{
    // A CGPA that does not read as a number is shown like a missing one rather than as a made-up figure.
    const std::optional<double> value = readDecimal(profile.value("cgpa"));
    if (!value)
        return {u"CGPA"_s, u"_.__"_s, color(palette::alertRed)};
    return {u"CGPA"_s, QString::number(*value, 'f', 2), color(palette::accentGreen)};
}

LabelledFigure backlogs(const JsonValue &profile)
{
    return {u"Backlogs"_s, displayText(profile.value("total_backlogs"), u"--"_s), color(palette::alertRed)};
}

LabelledFigure status(const JsonValue &profile)
{
    return {u"Status"_s, displayText(profile.value("performance")),
            color(passed(profile) ? palette::accentGreen : palette::alertRed)};
}

double chartCgpa(const JsonValue &profile)
{
    return readDecimal(profile.value("cgpa")).value_or(5);
}

} // namespace tallyra::profile_figures
