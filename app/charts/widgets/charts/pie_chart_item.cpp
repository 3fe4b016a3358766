#include "pie_chart_item.h"

#include "config/theme/palette.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace tallyra::charts {

namespace {

QList<double> sizesOf(const QList<PieSection> &sections)
{
    QList<double> sizes;
    for (const PieSection &section : sections)
        sizes.append(section.size);
    return sizes;
}

} // namespace

PieChartItem::PieChartItem(QQuickItem *parent) : ChartItem(parent), m_sections(pieSections({}))
{
    connect(this, &PieChartItem::styleChanged, this, [this] { update(); });
}

void PieChartItem::setFigures(const QVariantMap &figures)
{
    if (figures == m_figures)
        return;
    m_shownFrom = sizesOf(shownSections());
    m_figures = figures;
    m_sections = pieSections(figures);
    Q_EMIT figuresChanged();
    startChange();
}

QList<PieSection> PieChartItem::shownSections() const
{
    QList<PieSection> sections = m_sections;
    const QList<double> sizes = blend(m_shownFrom, sizesOf(m_sections));
    for (qsizetype i = 0; i < sections.size(); ++i)
        sections[i].size = sizes[i];
    return sections;
}

QList<std::pair<double, double>> PieChartItem::angles(const QList<PieSection> &sections) const
{
    double total = 0;
    for (const PieSection &section : sections)
        total += section.size;
    QList<std::pair<double, double>> result;
    double start = 0;
    for (const PieSection &section : sections) {
        const double sweep = total > 0 ? section.size / total * 360 : 0;
        result.append({start, sweep});
        start += sweep;
    }
    return result;
}

int PieChartItem::indexAt(QPointF position) const
{
    const QPointF offset = position - QPointF(width() / 2, height() / 2);
    const double radius = std::hypot(offset.x(), offset.y());
    // Clockwise from 3 o'clock, 0 to 360.
    double angle = qRadiansToDegrees(std::atan2(offset.y(), offset.x()));
    if (angle < 0)
        angle += 360;
    const QList<PieSection> sections = shownSections();
    const auto sectionAngles = angles(sections);
    for (qsizetype i = 0; i < sections.size(); ++i) {
        const auto [start, sweep] = sectionAngles[i];
        const double outer = centreRadius + (i == touchedIndex() ? touchedThickness : thickness);
        if (sweep > 0 && angle >= start && angle < start + sweep && radius >= centreRadius && radius <= outer)
            return int(i);
    }
    return -1;
}

void PieChartItem::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    const QPointF centre(width() / 2, height() / 2);
    const QList<PieSection> sections = shownSections();
    const auto sectionAngles = angles(sections);
    qsizetype drawn = 0;
    for (const auto &[start, sweep] : sectionAngles)
        drawn += sweep > 0 ? 1 : 0;

    // The 3-wide gaps: a band along every boundary between sections, cut out of the ring.
    QPainterPath gaps;
    if (drawn > 1) {
        for (const auto &[start, sweep] : sectionAngles) {
            if (sweep <= 0)
                continue;
            QPainterPath band;
            band.addRect(QRectF(0, -sectionSpace / 2, centreRadius + touchedThickness + 2, sectionSpace));
            gaps.addPath(QTransform().translate(centre.x(), centre.y()).rotate(start).map(band));
        }
    }

    for (qsizetype i = 0; i < sections.size(); ++i) {
        const auto [start, sweep] = sectionAngles[i];
        if (sweep <= 0)
            continue;
        const double outer = centreRadius + (i == touchedIndex() ? touchedThickness : thickness);
        QPainterPath ring;
        const QRectF outerBox(centre.x() - outer, centre.y() - outer, 2 * outer, 2 * outer);
        const QRectF innerBox(centre.x() - centreRadius, centre.y() - centreRadius, 2 * centreRadius, 2 * centreRadius);
        // QPainterPath counts degrees anticlockwise.
        ring.arcMoveTo(outerBox, -start);
        ring.arcTo(outerBox, -start, -sweep);
        ring.arcTo(innerBox, -(start + sweep), sweep);
        ring.closeSubpath();
        painter->fillPath(drawn > 1 ? ring.subtracted(gaps) : ring, sections[i].color);
    }

    // Titles: white bold over a soft black shadow, halfway along each section's radius.
    for (qsizetype i = 0; i < sections.size(); ++i) {
        const auto [start, sweep] = sectionAngles[i];
        if (sweep <= 0 || sections[i].title.isEmpty())
            continue;
        const bool touched = i == touchedIndex();
        const double middle = qDegreesToRadians(start + sweep / 2);
        const double radius = centreRadius + (touched ? touchedThickness : thickness) / 2;
        const QPointF at = centre + QPointF(std::cos(middle), std::sin(middle)) * radius;
        QFont font(m_fontFamily);
        font.setPixelSize(touched ? 25 : 13);
        font.setWeight(QFont::Bold);
        painter->setFont(font);
        const QSizeF size = QFontMetricsF(font).size(Qt::TextSingleLine, sections[i].title);
        const QRectF rect(at - QPointF(size.width() / 2, size.height() / 2), size);
        QColor shadow(Qt::black);
        shadow.setAlphaF(0.3f);
        painter->setPen(shadow);
        for (const QPointF offset : {QPointF(-1, 0), QPointF(1, 0), QPointF(0, -1), QPointF(0, 1)})
            painter->drawText(rect.translated(offset), Qt::AlignCenter, sections[i].title);
        painter->setPen(QColor::fromRgba(palette::textWhite));
        painter->drawText(rect, Qt::AlignCenter, sections[i].title);
    }
}

} // namespace tallyra::charts
