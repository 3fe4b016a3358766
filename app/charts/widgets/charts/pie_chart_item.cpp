#include "pie_chart_item.h"

#include "chart_values.h"
#include "config/theme/palette.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <algorithm>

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

void PieChartItem::setFigures(const QVariant &figures)
{
    QVariantMap figureMap = charts::figureMap(figures);
    if (figureMap == m_figureMap)
        return;
    m_shownFrom = sizesOf(shownSections());
    m_figures = figures;
    m_figureMap = std::move(figureMap);
    m_sections = pieSections(m_figureMap);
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
    // Shares of 100: what the figures leave uncovered stays track.
    const double whole = std::max(total, 100.0);
    QList<std::pair<double, double>> result;
    double start = 0;
    for (const PieSection &section : sections) {
        const double sweep = section.size / whole * 360;
        result.append({start, sweep});
        start += sweep;
    }
    return result;
}

double PieChartItem::outerRadiusOf(qsizetype index) const
{
    return centreRadius + (index == touchedIndex() ? touchedThickness : thickness);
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
        if (sweep > 0 && angle >= start && angle < start + sweep && radius >= centreRadius
            && radius <= outerRadiusOf(i))
            return int(i);
    }
    return -1;
}

namespace {

// The ring between the centre and `outer`, from `start` for `sweep` degrees clockwise.
QPainterPath ringPart(QPointF centre, double outer, double start, double sweep)
{
    const double inner = PieChartItem::centreRadius;
    QPainterPath ring;
    const QRectF outerBox(centre.x() - outer, centre.y() - outer, 2 * outer, 2 * outer);
    const QRectF innerBox(centre.x() - inner, centre.y() - inner, 2 * inner, 2 * inner);
    // QPainterPath counts degrees anticlockwise.
    ring.arcMoveTo(outerBox, -start);
    ring.arcTo(outerBox, -start, -sweep);
    ring.arcTo(innerBox, -(start + sweep), sweep);
    ring.closeSubpath();
    return ring;
}

QPointF polar(QPointF centre, double degrees, double radius)
{
    const double radians = qDegreesToRadians(degrees);
    return centre + QPointF(std::cos(radians), std::sin(radians)) * radius;
}

} // namespace

void PieChartItem::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    const QPointF centre(width() / 2, height() / 2);
    const QList<PieSection> sections = shownSections();
    const auto sectionAngles = angles(sections);
    const double covered = sectionAngles.isEmpty() ? 0 : sectionAngles.last().first + sectionAngles.last().second;
    // The uncovered part of the ring counts as one more part for the gaps.
    const bool hasTrack = covered < 360 - 1e-6;
    qsizetype drawn = hasTrack ? 1 : 0;
    for (const auto &[start, sweep] : sectionAngles)
        drawn += sweep > 0 ? 1 : 0;

    // The 3-wide gaps: a band along every boundary between parts, cut out of the ring.
    QPainterPath gaps;
    if (drawn > 1) {
        QList<double> boundaries;
        for (const auto &[start, sweep] : sectionAngles) {
            if (sweep > 0)
                boundaries.append(start);
        }
        if (hasTrack)
            boundaries.append(covered);
        for (const double boundary : boundaries) {
            QPainterPath band;
            band.addRect(QRectF(0, -sectionSpace / 2, centreRadius + touchedThickness + 2, sectionSpace));
            gaps.addPath(QTransform().translate(centre.x(), centre.y()).rotate(boundary).map(band));
        }
    }
    const auto cut = [&](const QPainterPath &part) { return drawn > 1 ? part.subtracted(gaps) : part; };

    if (hasTrack)
        painter->fillPath(cut(ringPart(centre, centreRadius + thickness, covered, 360 - covered)),
                          QColor::fromRgba(palette::slate));
    for (qsizetype i = 0; i < sections.size(); ++i) {
        const auto [start, sweep] = sectionAngles[i];
        if (sweep > 0)
            painter->fillPath(cut(ringPart(centre, outerRadiusOf(i), start, sweep)), sections[i].color);
    }
    paintTitles(painter, sections, sectionAngles);
}

QFont PieChartItem::titleFont(qsizetype index) const
{
    QFont font(m_fontFamily);
    font.setPixelSize(index == touchedIndex() ? 25 : 13);
    font.setWeight(QFont::Bold);
    return font;
}

QList<std::pair<QRectF, bool>> PieChartItem::placeTitles(const QList<PieSection> &sections,
                                                         const QList<std::pair<double, double>> &sectionAngles) const
{
    const QPointF centre(width() / 2, height() / 2);
    QList<std::pair<QRectF, bool>> places;
    const auto free = [&](const QRectF &rect) {
        return std::none_of(places.begin(), places.end(),
                            [&](const auto &other) { return other.first.intersects(rect); });
    };
    for (qsizetype i = 0; i < sections.size(); ++i) {
        if (sections[i].title.isEmpty()) {
            places.append({QRectF(), false});
            continue;
        }
        const auto [start, sweep] = sectionAngles[i];
        const double middle = start + sweep / 2;
        const double outer = outerRadiusOf(i);
        const QSizeF size = QFontMetricsF(titleFont(i)).size(Qt::TextSingleLine, sections[i].title);

        // Halfway along the section's radius, when the section is long enough to hold it.
        const double halfway = (centreRadius + outer) / 2;
        QRectF rect(polar(centre, middle, halfway) - QPointF(size.width() / 2, size.height() / 2), size);
        const bool inside = qDegreesToRadians(sweep) * halfway >= size.width() && free(rect);
        if (!inside) {
            // Just outside the ring, its nearest edge 6 beyond it; then on past the titles already there,
            // away from the ring's middle line.
            const double radians = qDegreesToRadians(middle);
            const double reach =
                std::abs(std::cos(radians)) * size.width() / 2 + std::abs(std::sin(radians)) * size.height() / 2;
            rect.moveCenter(polar(centre, middle, outer + 6 + reach));
            const double step = (std::sin(radians) < 0 ? -1 : 1) * (size.height() + 1);
            for (int tries = 0; tries < 12 && !free(rect); ++tries)
                rect.translate(0, step);
        }
        places.append({rect, !inside});
    }
    return places;
}

QList<QRectF> PieChartItem::titleRects() const
{
    const QList<PieSection> sections = shownSections();
    QList<QRectF> rects;
    for (const auto &[rect, outside] : placeTitles(sections, angles(sections)))
        rects.append(rect);
    return rects;
}

void PieChartItem::paintTitles(QPainter *painter, const QList<PieSection> &sections,
                               const QList<std::pair<double, double>> &sectionAngles) const
{
    const QPointF centre(width() / 2, height() / 2);
    const auto places = placeTitles(sections, sectionAngles);
    for (qsizetype i = 0; i < sections.size(); ++i) {
        const auto &[rect, outside] = places[i];
        if (rect.isEmpty())
            continue;
        if (outside) {
            // A tick in the section's colour ties the title to its section.
            const double middle = sectionAngles[i].first + sectionAngles[i].second / 2;
            painter->setPen(QPen(sections[i].color, 1.5));
            painter->drawLine(polar(centre, middle, outerRadiusOf(i) + 1), polar(centre, middle, outerRadiusOf(i) + 5));
        }
        // White bold over a soft black shadow.
        painter->setFont(titleFont(i));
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
