#include "line_chart_item.h"

#include "core/display_text.h"
#include "core/json_value.h"

#include <QPainter>
#include <QPainterPath>

namespace tallyra::charts {

namespace {

QList<QPointF> pointsOf(const QVariant &value)
{
    QList<QPointF> points;
    for (const QVariant &entry : value.toList()) {
        const QPointF point = entry.toPointF();
        if (std::isfinite(point.x()) && std::isfinite(point.y()))
            points.append(point);
    }
    return points;
}

} // namespace

LineChartItem::LineChartItem(QQuickItem *parent) : CartesianChartItem(parent)
{
    connect(this, &LineChartItem::styleChanged, this, &LineChartItem::invalidateBackdrop);
}

void LineChartItem::setLines(const QVariantList &lines)
{
    if (lines == m_linesSource)
        return;
    m_shownFrom = shownLines();
    m_linesSource = lines;
    m_lines.clear();
    for (const QVariant &entry : lines) {
        const QVariantMap map = entry.toMap();
        m_lines.append({pointsOf(map.value(QStringLiteral("points"))),
                        map.value(QStringLiteral("color")).value<QColor>(),
                        map.value(QStringLiteral("areaOpacity")).toReal()});
    }
    Q_EMIT linesChanged();
    startChange();
}

void LineChartItem::setFirstCategory(qreal category)
{
    if (qFuzzyCompare(category, m_firstCategory))
        return;
    m_firstCategory = category;
    Q_EMIT styleChanged();
}

void LineChartItem::setLastCategory(qreal category)
{
    if (qFuzzyCompare(category, m_lastCategory))
        return;
    m_lastCategory = category;
    Q_EMIT styleChanged();
}

double LineChartItem::categoryOffset(double category) const
{
    const double span = m_lastCategory - m_firstCategory;
    return span != 0 ? (category - m_firstCategory) / span * categoryLength() : 0;
}

QList<LineChartItem::Line> LineChartItem::shownLines() const
{
    // A line whose points sit at the same places as before moves its values; any other appears at once.
    QList<Line> shown = m_lines;
    for (qsizetype l = 0; l < shown.size() && l < m_shownFrom.size(); ++l) {
        QList<QPointF> &points = shown[l].points;
        const QList<QPointF> &from = m_shownFrom[l].points;
        if (from.size() != points.size())
            continue;
        QList<double> before, after;
        for (qsizetype i = 0; i < points.size(); ++i) {
            if (from[i].x() != points[i].x())
                break;
            before.append(from[i].y());
            after.append(points[i].y());
        }
        if (before.size() != points.size())
            continue;
        const QList<double> blended = blend(before, after);
        for (qsizetype i = 0; i < points.size(); ++i)
            points[i].setY(blended[i]);
    }
    return shown;
}

int LineChartItem::indexAt(QPointF position) const
{
    int nearest = -1;
    double nearestDistance = touchThreshold;
    for (const Line &line : m_lines) {
        for (const QPointF &point : line.points) {
            const double distance = std::abs(pointAt(point.x(), point.y()).x() - position.x());
            if (distance <= nearestDistance) {
                nearestDistance = distance;
                nearest = int(std::lround(point.x()));
            }
        }
    }
    return nearest;
}

void LineChartItem::paintPlot(QPainter *painter)
{
    const QRectF plot = plotRect();
    const QList<Line> lines = shownLines();

    for (const Line &line : lines) {
        if (line.points.isEmpty())
            continue;
        QList<QPointF> pixels;
        for (const QPointF &point : line.points)
            pixels.append(pointAt(point.x(), point.y()));
        // Cubic segments whose control points follow the neighbours' direction, `curveSmoothness` of the way.
        QPainterPath curve(pixels.first());
        QPointF carried;
        for (qsizetype i = 1; i < pixels.size(); ++i) {
            const QPointF previous = pixels[i - 1];
            const QPointF current = pixels[i];
            const QPointF next = pixels[std::min(i + 1, pixels.size() - 1)];
            const QPointF control1 = previous + carried;
            carried = (next - previous) / 2 * m_curveSmoothness;
            curve.cubicTo(control1, current - carried, current);
        }
        if (line.areaOpacity > 0 && pixels.size() > 1) {
            QPainterPath area = curve;
            area.lineTo(pixels.last().x(), plot.bottom());
            area.lineTo(pixels.first().x(), plot.bottom());
            area.closeSubpath();
            QColor fill = line.color;
            fill.setAlphaF(float(line.areaOpacity));
            painter->fillPath(area, fill);
        }
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(line.color, lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter->drawPath(curve);
    }
    for (const Line &line : lines) {
        painter->setPen(QPen(line.color, dotRing));
        painter->setBrush(m_dotFill);
        for (const QPointF &point : line.points)
            painter->drawEllipse(pointAt(point.x(), point.y()), dotRadius, dotRadius);
    }

    if (m_borderWidth > 0) {
        painter->setPen(QPen(m_borderColor, m_borderWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        painter->setBrush(Qt::NoBrush);
        painter->drawPolyline(QPolygonF({plot.topLeft(), plot.bottomLeft(), plot.bottomRight()}));
    }

    // Tooltip: the value of every point at the touched semester, each in its line's colour, over the highest.
    const int touched = touchedIndex();
    if (touched < 0)
        return;
    QList<TooltipLine> texts;
    QPointF anchor(0, plot.bottom());
    bool found = false;
    for (const Line &line : lines) {
        for (const QPointF &point : line.points) {
            if (std::lround(point.x()) != touched)
                continue;
            texts.append({shortestDecimalText(point.y()), font(14, true), line.color});
            const QPointF at = pointAt(point.x(), point.y());
            if (!found || at.y() < anchor.y())
                anchor = at;
            found = true;
        }
    }
    paintTooltip(painter, anchor, texts);
}

} // namespace tallyra::charts
