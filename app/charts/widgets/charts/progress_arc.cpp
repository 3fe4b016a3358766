#include "progress_arc.h"

#include "config/theme/palette.h"

#include <QPainter>
#include <numbers>

namespace tallyra::charts {

namespace {

struct ArcStyle {
    qreal box;
    qreal stroke;
    qreal trackStart;
    qreal trackSweep;
    QRgb trackColor;
    qreal progressStart;
};

constexpr qreal pi = std::numbers::pi;

ArcStyle styleOf(ProgressArc::Configuration configuration)
{
    switch (configuration) {
    case ProgressArc::Credits:
        return {80, 10, 3 * pi / 4, 3 * pi / 2, palette::slate, 3 * pi / 4};
    case ProgressArc::Gpa:
        return {200, 20, 3 * pi / 4, 3 * pi / 2, palette::slate, 3 * pi / 4};
    case ProgressArc::Gender:
        return {200, 20, 0, 2 * pi, palette::rosePink, 0};
    }
    return {};
}

// QPainter counts sixteenths of a degree anticlockwise; the arcs count radians clockwise.
int sixteenths(qreal radians)
{
    return qRound(-radians * 180 / pi * 16);
}

} // namespace

ProgressArc::ProgressArc(QQuickItem *parent)
    : QQuickPaintedItem(parent), m_color(QColor::fromRgba(palette::accentGreen))
{
    setAntialiasing(true);
    updateSize();
}

void ProgressArc::setConfiguration(Configuration configuration)
{
    if (configuration == m_configuration)
        return;
    m_configuration = configuration;
    updateSize();
    Q_EMIT configurationChanged();
    update();
}

void ProgressArc::setSweep(qreal sweep)
{
    if (qFuzzyCompare(sweep, m_sweep))
        return;
    m_sweep = sweep;
    Q_EMIT sweepChanged();
    update();
}

void ProgressArc::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    Q_EMIT colorChanged();
    update();
}

qreal ProgressArc::overhang() const
{
    return styleOf(m_configuration).stroke / 2;
}

void ProgressArc::updateSize()
{
    const ArcStyle style = styleOf(m_configuration);
    setImplicitSize(style.box + style.stroke, style.box + style.stroke);
}

void ProgressArc::paint(QPainter *painter)
{
    const ArcStyle style = styleOf(m_configuration);
    const QRectF box(style.stroke / 2, style.stroke / 2, style.box, style.box);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setBrush(Qt::NoBrush);
    const auto strokeArc = [&](QColor color, qreal start, qreal sweep) {
        QPen pen(color, style.stroke, Qt::SolidLine, Qt::RoundCap);
        painter->setPen(pen);
        painter->drawArc(box, sixteenths(start), sixteenths(sweep));
    };
    strokeArc(QColor::fromRgba(style.trackColor), style.trackStart, style.trackSweep);
    const QColor progress = m_configuration == Credits ? m_color
                            : m_configuration == Gpa   ? QColor::fromRgba(palette::accentGreen)
                                                       : QColor::fromRgba(palette::skyBlue);
    // A zero sweep draws nothing (a round cap alone would leave a dot).
    if (sixteenths(m_sweep) != 0)
        strokeArc(progress, style.progressStart, m_sweep);
}

} // namespace tallyra::charts
