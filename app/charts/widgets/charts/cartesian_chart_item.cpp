#include "cartesian_chart_item.h"

#include "chart_values.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QQuickWindow>
#include <QTextLayout>

namespace tallyra::charts {

namespace {
constexpr qreal tooltipPadding = 8;
constexpr qreal tooltipRadius = 4;
constexpr qreal tooltipMaxWidth = 120;
// Kept free between the labels of neighbouring groups.
constexpr qreal labelSeparation = 4;

// A text wrapped into at most `maxLines` lines of a width (anywhere, when a word is too long); what does
// not fit goes, the last line ending in an ellipsis. Returns the lines and whether anything was cut.
std::pair<QStringList, bool> fittedLines(const QString &text, const QFont &font, double width, int maxLines)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    bool cut = false;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (lines.size() == maxLines - 1) {
            const QString rest = text.mid(line.textStart()).trimmed();
            const QString elided = QFontMetricsF(font).elidedText(rest, Qt::ElideRight, width);
            cut = elided != rest;
            lines << elided;
            break;
        }
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return {lines, cut};
}

// An axis name's face, made smaller when it is taller than the name's strip (it would run over the labels).
QFont nameFontFitting(QFont font)
{
    for (int step = 0; step < 24 && QFontMetricsF(font).height() > ChartAxis::nameRoom; ++step) {
        if (font.pixelSize() > 0)
            font.setPixelSize(std::max(1, font.pixelSize() - 1));
        else
            font.setPointSizeF(std::max(1.0, font.pointSizeF() - 0.75));
    }
    return font;
}
} // namespace

CartesianChartItem::CartesianChartItem(QQuickItem *parent) : ChartItem(parent)
{
    for (ChartAxis *axis : {&m_categoryAxis, &m_valueAxis})
        connect(axis, &ChartAxis::changed, this, &CartesianChartItem::invalidateBackdrop);
    connect(this, &CartesianChartItem::rangeChanged, this, &CartesianChartItem::invalidateBackdrop);
    connect(this, &CartesianChartItem::quarterTurnedChanged, this, &CartesianChartItem::invalidateBackdrop);
    connect(this, &CartesianChartItem::overdrawChanged, this, &CartesianChartItem::invalidateBackdrop);
    connect(this, &CartesianChartItem::tooltipChanged, this, [this] { update(); });
}

void CartesianChartItem::setMinValue(qreal value)
{
    if (qFuzzyCompare(value, m_minValue))
        return;
    m_minValue = value;
    Q_EMIT rangeChanged();
}

void CartesianChartItem::setMaxValue(qreal value)
{
    if (qFuzzyCompare(value, m_maxValue))
        return;
    m_maxValue = value;
    Q_EMIT rangeChanged();
}

void CartesianChartItem::setQuarterTurned(bool turned)
{
    if (turned == m_quarterTurned)
        return;
    m_quarterTurned = turned;
    Q_EMIT quarterTurnedChanged();
}

void CartesianChartItem::setOverdraw(qreal overdraw)
{
    if (qFuzzyCompare(overdraw, m_overdraw))
        return;
    m_overdraw = overdraw;
    Q_EMIT overdrawChanged();
}

QRectF CartesianChartItem::chartBox() const
{
    return QRectF(0, 0, width(), height()).adjusted(m_overdraw, m_overdraw, -m_overdraw, -m_overdraw);
}

QRectF CartesianChartItem::plotRect() const
{
    const QRectF box = chartBox();
    const ChartAxis &left = m_quarterTurned ? m_categoryAxis : m_valueAxis;
    const ChartAxis &bottom = m_quarterTurned ? m_valueAxis : m_categoryAxis;
    return box.adjusted(left.reserved(), m_quarterTurned ? 0 : m_valueEndRoom, m_quarterTurned ? -m_valueEndRoom : 0,
                        -bottom.reserved());
}

double CartesianChartItem::categoryLength() const
{
    const QRectF plot = plotRect();
    return m_quarterTurned ? plot.height() : plot.width();
}

QPointF CartesianChartItem::pointAt(double category, double value) const
{
    const QRectF plot = plotRect();
    const double span = m_maxValue - m_minValue;
    const double share = span != 0 ? (value - m_minValue) / span : 0;
    const double along = categoryOffset(category);
    if (m_quarterTurned)
        return {plot.left() + share * plot.width(), plot.top() + along};
    return {plot.left() + along, plot.bottom() - share * plot.height()};
}

QFont CartesianChartItem::font(int pixelSize, bool bold) const
{
    QFont font(m_fontFamily);
    font.setPixelSize(pixelSize);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    return font;
}

void CartesianChartItem::invalidateBackdrop()
{
    m_backdropValid = false;
    update();
}

void CartesianChartItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    ChartItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        invalidateBackdrop();
}

QList<CartesianChartItem::CategoryLabel> CartesianChartItem::categoryLabels() const
{
    const ChartAxis &axis = m_categoryAxis;
    QList<CategoryLabel> labels;
    if (!m_quarterTurned || axis.interval > 0 || axis.labelRoom <= 0)
        return labels;
    const qsizetype count = std::min(axis.labels.size(), categoryCount());
    if (count == 0)
        return labels;
    const QFontMetricsF metrics(axis.labelFont);
    // The distance between neighbouring groups along the axis.
    const double spacing = categoryCount() > 1 ? std::abs(categoryOffset(1) - categoryOffset(0)) : categoryLength();
    const int lines = std::clamp(int(std::floor((spacing - labelSeparation) / metrics.lineSpacing())), 1,
                                 std::max(1, axis.labelLines));
    const double width = std::max(0.0, axis.labelRoom - axis.labelGap);
    const double left = plotRect().left() - axis.labelRoom;
    for (qsizetype i = 0; i < count; ++i) {
        const auto [texts, cut] = fittedLines(axis.labels[i], axis.labelFont, width, lines);
        const double height = metrics.lineSpacing() * double(std::max<qsizetype>(1, texts.size()));
        const double at = pointAt(double(i), m_minValue).y();
        labels.append({QRectF(left, at - height / 2, width, height), texts.join(QLatin1Char('\n')), cut});
    }
    return labels;
}

int CartesianChartItem::categoryLabelAt(QPointF position) const
{
    const QList<CategoryLabel> labels = categoryLabels();
    for (qsizetype i = 0; i < labels.size(); ++i) {
        if (labels[i].rect.contains(position))
            return int(i);
    }
    return -1;
}

void CartesianChartItem::paint(QPainter *painter)
{
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1;
    const QSize pixels = (size() * ratio).toSize();
    if (!m_backdropValid || m_backdrop.size() != pixels || m_backdrop.devicePixelRatio() != ratio) {
        m_backdrop = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        m_backdrop.setDevicePixelRatio(ratio);
        m_backdrop.fill(Qt::transparent);
        QPainter backdrop(&m_backdrop);
        backdrop.setRenderHint(QPainter::Antialiasing);
        backdrop.setRenderHint(QPainter::TextAntialiasing);
        paintAxis(&backdrop, m_categoryAxis, m_quarterTurned, true);
        paintAxis(&backdrop, m_valueAxis, !m_quarterTurned, false);
        paintBackdrop(&backdrop);
        m_backdropValid = true;
    }
    painter->drawImage(QPointF(0, 0), m_backdrop);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    paintPlot(painter);
}

void CartesianChartItem::paintAxis(QPainter *painter, const ChartAxis &axis, bool onLeft, bool isCategoryAxis) const
{
    const QRectF box = chartBox();
    const QRectF plot = plotRect();

    // Labels: at every interval, or one per group from the axis' texts.
    QList<AxisTick> ticks;
    if (axis.interval > 0) {
        ticks = isCategoryAxis ? wholeNumberTicks(firstCategory(), lastCategory(), axis.interval)
                               : wholeNumberTicks(m_minValue, m_maxValue, axis.interval);
        if (axis.gradeLabels) {
            for (AxisTick &tick : ticks)
                tick.text = gradeAxisLabel(tick.value);
        }
    } else if (isCategoryAxis) {
        const qsizetype count = std::min(axis.labels.size(), categoryCount());
        for (qsizetype i = 0; i < count; ++i)
            ticks.append({double(i), axis.labels[i]});
    }
    const auto alongAxis = [&](double value) {
        const QPointF point = isCategoryAxis ? pointAt(value, m_minValue) : pointAt(firstCategory(), value);
        return onLeft ? point.y() : point.x();
    };

    if (isCategoryAxis && m_quarterTurned && axis.interval <= 0) {
        painter->setFont(axis.labelFont);
        painter->setPen(axis.labelColor);
        const int alignment = (axis.labelsAlignLeft ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
        for (const CategoryLabel &label : categoryLabels())
            painter->drawText(label.rect, alignment, label.text);
    } else if (axis.labelRoom > 0 && !ticks.isEmpty()) {
        painter->setFont(axis.labelFont);
        painter->setPen(axis.labelColor);
        const QFontMetricsF metrics(axis.labelFont);
        const int flags = axis.labelLines > 1 ? Qt::TextWordWrap : Qt::TextSingleLine;
        // Category labels get the space of their group along the axis; values a fixed 60.
        const double spacing = isCategoryAxis && axis.interval <= 0 && categoryCount() > 0
                                   ? categoryLength() / double(categoryCount())
                                   : 60;
        for (const AxisTick &tick : ticks) {
            if (tick.text.isEmpty())
                continue;
            const double at = alongAxis(tick.value);
            QRectF rect;
            int alignment;
            if (onLeft) {
                const double lineHeight = metrics.lineSpacing() * std::max(1, axis.labelLines);
                const double height =
                    axis.labelLines > 1 ? std::min(lineHeight, std::max(spacing, metrics.lineSpacing())) : lineHeight;
                rect = QRectF(plot.left() - axis.labelRoom, at - height / 2, axis.labelRoom - axis.labelGap, height);
                alignment = (axis.labelsAlignLeft ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
            } else {
                const double width = std::max(spacing, metrics.horizontalAdvance(tick.text) + 2);
                rect = QRectF(at - width / 2, plot.bottom() + axis.labelGap, width, axis.labelRoom - axis.labelGap);
                alignment = Qt::AlignHCenter | Qt::AlignTop;
            }
            painter->save();
            painter->setClipRect(rect.adjusted(0, 0, 0, 1));
            painter->drawText(rect, alignment | flags, tick.text);
            painter->restore();
        }
    }

    if (!axis.name.isEmpty()) {
        const QFont nameFont = nameFontFitting(axis.nameFont);
        painter->setFont(nameFont);
        painter->setPen(axis.nameColor);
        const QFontMetricsF metrics(nameFont);
        if (onLeft) {
            // Reads upwards; its indent counts from the bottom, where the reading starts.
            const double length = std::max(0.0, plot.height() - axis.nameIndent);
            const QString text = metrics.elidedText(axis.name, Qt::ElideRight, length);
            painter->save();
            painter->translate(box.left() + ChartAxis::nameRoom / 2, plot.top() + length / 2);
            painter->rotate(-90);
            painter->drawText(QRectF(-length / 2, -ChartAxis::nameRoom / 2, length, ChartAxis::nameRoom),
                              Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip, text);
            painter->restore();
        } else {
            const QRectF strip(plot.left() + axis.nameIndent, box.bottom() - ChartAxis::nameRoom,
                               std::max(0.0, plot.width() - axis.nameIndent), ChartAxis::nameRoom);
            painter->drawText(strip, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip,
                              metrics.elidedText(axis.name, Qt::ElideRight, strip.width()));
        }
    }
}

void CartesianChartItem::paintTooltip(QPainter *painter, QPointF anchor, const QList<TooltipLine> &lines) const
{
    if (lines.isEmpty())
        return;
    const double textWidth = tooltipMaxWidth - 2 * tooltipPadding;
    QList<QRectF> textRects;
    double width = 0;
    double height = 0;
    for (const TooltipLine &line : lines) {
        const QRectF rect = QFontMetricsF(line.font).boundingRect(QRectF(0, 0, textWidth, 1000),
                                                                  Qt::AlignHCenter | Qt::TextWordWrap, line.text);
        textRects.append(rect);
        width = std::max(width, rect.width());
        height += rect.height();
    }
    const QSizeF size(width + 2 * tooltipPadding, height + 2 * tooltipPadding);
    QRectF frame =
        m_quarterTurned
            ? QRectF(QPointF(anchor.x() + m_tooltipMargin, anchor.y() - size.height() / 2), size)
            : QRectF(QPointF(anchor.x() - size.width() / 2, anchor.y() - m_tooltipMargin - size.height()), size);
    // Kept inside the chart's box on both axes.
    const QRectF box = chartBox();
    frame.moveLeft(std::clamp(frame.left(), box.left(), std::max(box.left(), box.right() - frame.width())));
    frame.moveTop(std::clamp(frame.top(), box.top(), std::max(box.top(), box.bottom() - frame.height())));

    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(m_tooltipColor);
    painter->drawRoundedRect(frame, tooltipRadius, tooltipRadius);
    double y = frame.top() + tooltipPadding;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        painter->setFont(lines[i].font);
        painter->setPen(lines[i].color);
        const QRectF rect(frame.left() + tooltipPadding, y, frame.width() - 2 * tooltipPadding, textRects[i].height());
        painter->drawText(rect, Qt::AlignHCenter | Qt::TextWordWrap, lines[i].text);
        y += textRects[i].height();
    }
    painter->restore();
}

} // namespace tallyra::charts
