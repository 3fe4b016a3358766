#pragma once

#include <QString>

// The arithmetic of the gauges: the sweep an input reaches and the figure shown at a sweep.
// Angles are in radians, clockwise from 3 o'clock; the gauges' track sweeps 3π/2 (270°).
namespace tallyra::charts {

// The GPA gauge's target sweep: 5 draws nothing, 10 fills the track, 54° a grade point. Not clamped
// (below 5 runs backwards across the gap); a value that is no number draws nothing.
double gpaGaugeSweep(double value);
// The figure the GPA gauge shows at a sweep: counts from 5 up to the value as the arc grows.
double gpaGaugeFigure(double sweep);
// The credits gauge's target sweep: the share earned/total of the track. A total that is 0 (or no
// positive number) has no share to show: the track stays empty.
double creditsGaugeSweep(double earned, double total);
// The figure the credits gauge shows at a sweep: ends at the earned credits; 0 when the total is 0.
double creditsGaugeFigure(double sweep, double total);
// The gender ring's target sweep: the male share of a full turn.
double genderRingSweep(double malePercentage);

// Gauge figures: the GPA with exactly two decimals, credits with exactly one ("20.0").
QString gpaFigureText(double figure);
QString creditsFigureText(double figure);

} // namespace tallyra::charts
