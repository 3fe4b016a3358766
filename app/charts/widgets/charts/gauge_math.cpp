#include "gauge_math.h"

#include <cmath>
#include <numbers>

namespace tallyra::charts {

namespace {
constexpr double pi = std::numbers::pi;
constexpr double trackSweep = 3 * pi / 2;

double finiteOrZero(double value)
{
    return std::isfinite(value) ? value : 0;
}
} // namespace

double gpaGaugeSweep(double value)
{
    return std::isfinite(value) ? (value - 5) * 3 * pi / 10 : 0;
}

double gpaGaugeFigure(double sweep)
{
    return finiteOrZero(sweep) * 10 / (3 * pi) + 5;
}

double creditsGaugeSweep(double earned, double total)
{
    if (!(total > 0) || !std::isfinite(total))
        return 0;
    return finiteOrZero(earned * trackSweep / total);
}

double creditsGaugeFigure(double sweep, double total)
{
    if (!(total > 0) || !std::isfinite(total))
        return 0;
    return finiteOrZero(sweep) * total / trackSweep;
}

double genderRingSweep(double malePercentage)
{
    return finiteOrZero(malePercentage) * 2 * pi / 100;
}

namespace {
// Fixed decimals without a minus sign on a figure that rounds to zero ("-0.00" while easing back).
QString fixed(double figure, int decimals)
{
    QString text = QString::number(finiteOrZero(figure), 'f', decimals);
    if (text.startsWith(QLatin1Char('-')) && text.count(QLatin1Char('0')) == text.size() - 2)
        text.remove(0, 1);
    return text;
}
} // namespace

QString gpaFigureText(double figure)
{
    return fixed(figure, 2);
}

QString creditsFigureText(double figure)
{
    return fixed(figure, 1);
}

} // namespace tallyra::charts
