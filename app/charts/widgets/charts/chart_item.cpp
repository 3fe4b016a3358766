#include "chart_item.h"

#include <QEasingCurve>
#include <QHoverEvent>
#include <QMouseEvent>
#include <QQuickWindow>

#include <cmath>

namespace tallyra::charts {

ChartItem::ChartItem(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    setAcceptHoverEvents(true);
    setAcceptedMouseButtons(Qt::LeftButton);
    m_animation.setDuration(changeDurationMs);
    m_animation.setEasingCurve(QEasingCurve::Linear);
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_progress = value.toReal();
        update();
    });
    connect(&m_animation, &QVariantAnimation::stateChanged, this, &ChartItem::animatingChanged);
}

bool ChartItem::animating() const
{
    return m_animation.state() == QAbstractAnimation::Running;
}

void ChartItem::startChange()
{
    m_animation.stop();
    // The figures a chart is created with are drawn at once; only later changes are eased in.
    m_progress = isComponentComplete() ? 0 : 1;
    if (m_progress < 1)
        m_animation.start();
    update();
}

QList<double> ChartItem::blend(const QList<double> &from, const QList<double> &to, double base) const
{
    QList<double> values;
    values.reserve(to.size());
    for (qsizetype i = 0; i < to.size(); ++i) {
        const double start = i < from.size() && std::isfinite(from[i]) ? from[i] : base;
        values.append(start + (to[i] - start) * m_progress);
    }
    return values;
}

void ChartItem::setTouchedIndex(int index)
{
    if (index == m_touchedIndex)
        return;
    m_touchedIndex = index;
    if (index >= 0 && !m_frameWatch && window()) {
        m_touchedAt = mapToScene(QPointF(0, 0));
        m_frameWatch = connect(window(), &QQuickWindow::afterAnimating, this, [this] {
            if (mapToScene(QPointF(0, 0)) != m_touchedAt)
                setTouchedIndex(-1);
        });
    } else if (index < 0 && m_frameWatch) {
        disconnect(m_frameWatch);
        m_frameWatch = {};
    }
    Q_EMIT touchedIndexChanged();
    update();
}

void ChartItem::hoverEnterEvent(QHoverEvent *event)
{
    setTouchedIndex(indexAt(event->position()));
}

void ChartItem::hoverMoveEvent(QHoverEvent *event)
{
    setTouchedIndex(indexAt(event->position()));
}

void ChartItem::hoverLeaveEvent(QHoverEvent *)
{
    setTouchedIndex(-1);
}

void ChartItem::mousePressEvent(QMouseEvent *event)
{
    setTouchedIndex(indexAt(event->position()));
    event->accept();
}

void ChartItem::mouseMoveEvent(QMouseEvent *event)
{
    setTouchedIndex(contains(event->position()) ? indexAt(event->position()) : -1);
}

void ChartItem::mouseReleaseEvent(QMouseEvent *)
{
    setTouchedIndex(-1);
}

void ChartItem::mouseUngrabEvent()
{
    setTouchedIndex(-1);
}

void ChartItem::touchUngrabEvent()
{
    setTouchedIndex(-1);
}

} // namespace tallyra::charts
