#include "bar_chart_item.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace tallyra::charts {

namespace {
// A pointer this close to a bar's side still touches it.
constexpr qreal touchSlack = 4;
} // namespace

BarChartItem::BarChartItem(QQuickItem *parent) : CartesianChartItem(parent)
{
    connect(this, &BarChartItem::styleChanged, this, &BarChartItem::invalidateBackdrop);
}

namespace {
// Numbers as they are, numeric texts read; anything else is no number (NaN).
QList<double> numbersOf(const QVariantList &list)
{
    QList<double> numbers;
    numbers.reserve(list.size());
    for (const QVariant &entry : list) {
        bool ok = false;
        const double number = entry.toDouble(&ok);
        numbers.append(ok ? number : std::nan(""));
    }
    return numbers;
}
} // namespace

void BarChartItem::setValues(const QVariantList &values)
{
    if (values == m_valuesSource)
        return;
    m_shownFrom = blend(m_shownFrom, m_values);
    m_valuesSource = values;
    // Another number of groups moves every group, its track and its label.
    if (values.size() != m_values.size())
        invalidateBackdrop();
    m_values = numbersOf(values);
    Q_EMIT valuesChanged();
    startChange();
}

void BarChartItem::setTotals(const QVariantList &totals)
{
    if (totals == m_totalsSource)
        return;
    m_totalsSource = totals;
    m_totals = numbersOf(totals);
    Q_EMIT styleChanged();
}

double BarChartItem::categoryOffset(double category) const
{
    // Groups spread evenly: equal space before, between and after them.
    const double count = double(m_values.size());
    const double space = (categoryLength() - count * m_barWidth) / (count + 1);
    return space * (category + 1) + m_barWidth * (category + 0.5);
}

QRectF BarChartItem::rectBetween(qsizetype index, double from, double to) const
{
    const QPointF start = pointAt(double(index), from);
    const QPointF end = pointAt(double(index), to);
    const double half = m_barWidth / 2;
    if (quarterTurned())
        return QRectF(QPointF(std::min(start.x(), end.x()), start.y() - half),
                      QPointF(std::max(start.x(), end.x()), start.y() + half));
    return QRectF(QPointF(start.x() - half, std::min(start.y(), end.y())),
                  QPointF(start.x() + half, std::max(start.y(), end.y())));
}

QRectF BarChartItem::barRect(qsizetype index) const
{
    const QList<double> shown = blend(m_shownFrom, m_values);
    if (index < 0 || index >= shown.size())
        return {};
    return rectBetween(index, 0, shown[index]);
}

int BarChartItem::indexAt(QPointF position) const
{
    const QRectF plot = plotRect();
    if (m_values.isEmpty())
        return -1;
    // On a label: its group (a cut label's tooltip names it whole).
    if (!plot.contains(position)) {
        const int label = categoryLabelAt(position);
        return label < m_values.size() ? label : -1;
    }
    const double along = quarterTurned() ? position.y() - plot.top() : position.x() - plot.left();
    const double count = double(m_values.size());
    const double space = (categoryLength() - count * m_barWidth) / (count + 1);
    // The nearest group, then whether the pointer is within its bar's thickness.
    const auto index = qsizetype(std::llround((along - space - m_barWidth / 2) / (space + m_barWidth)));
    if (index < 0 || index >= m_values.size())
        return -1;
    return std::abs(along - categoryOffset(double(index))) <= m_barWidth / 2 + touchSlack ? int(index) : -1;
}

void BarChartItem::paintBar(QPainter *painter, const QRectF &rect, const QColor &color, qreal outline) const
{
    const qreal radius = std::min({m_barRadius, rect.width() / 2, rect.height() / 2}) + outline / 2;
    const QRectF grown = rect.adjusted(-outline / 2, -outline / 2, outline / 2, outline / 2);
    painter->setPen(Qt::NoPen);
    painter->setBrush(color);
    painter->drawRoundedRect(grown, radius, radius);
}

void BarChartItem::paintBackdrop(QPainter *painter)
{
    if (m_trackValue <= 0)
        return;
    for (qsizetype i = 0; i < m_values.size(); ++i)
        paintBar(painter, rectBetween(i, 0, m_trackValue), m_trackColor, 0);
}

void BarChartItem::paintPlot(QPainter *painter)
{
    const QList<double> shown = blend(m_shownFrom, m_values);
    for (qsizetype i = 0; i < shown.size(); ++i) {
        // A bar of no length draws nothing (its outline alone would show as a line).
        if (std::abs(shown[i] - minValue()) > 1e-9 && std::isfinite(shown[i]))
            paintBar(painter, rectBetween(i, 0, shown[i]), m_barColor, m_outlineWidth);
    }

    const int touched = touchedIndex();
    if (touched < 0 || touched >= m_values.size())
        return;
    const double total = touched < m_totals.size() ? m_totals[touched] : 0;
    const QStringList texts = barTooltipTexts(BarTooltip(m_tooltip), m_values[touched], total);
    QList<TooltipLine> lines;
    // A label cut to fit its room is given whole first.
    const QList<CategoryLabel> labels = categoryLabels();
    if (touched < labels.size() && labels[touched].cut)
        lines.append({categoryAxis()->labels.value(touched), font(12, true), QColor(Qt::white)});
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (i == 0)
            lines.append({texts[i], font(12, true), m_barColor});
        else
            lines.append({texts[i], font(12, false), m_tooltipDetailColor});
    }
    const QRectF bar = rectBetween(touched, 0, shown[touched]);
    const QPointF anchor =
        quarterTurned() ? QPointF(bar.right(), bar.center().y()) : QPointF(bar.center().x(), bar.top());
    paintTooltip(painter, anchor, lines);
}

} // namespace tallyra::charts
