#pragma once

#include <QQuickPaintedItem>
#include <QVariantAnimation>
#include <QtQml/qqmlregistration.h>

namespace tallyra::charts {

// The core every chart stands on: a painted item that eases from its old figures to new ones over 150 ms
// (linear), and follows the pointer: while it presses or hovers on a part of the chart (a bar, a point,
// a section), that part is the touched one; leaving, lifting or a cancelled touch clears it, and so does
// the chart moving away under a pointer at rest (the page scrolled), so no tooltip outstays its part.
class ChartItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ANONYMOUS

    // The touched part's index, -1 for none.
    Q_PROPERTY(int touchedIndex READ touchedIndex NOTIFY touchedIndexChanged)
    // True while a change of figures is being eased in.
    Q_PROPERTY(bool animating READ animating NOTIFY animatingChanged)

public:
    static constexpr int changeDurationMs = 150;

    explicit ChartItem(QQuickItem *parent = nullptr);

    int touchedIndex() const { return m_touchedIndex; }
    bool animating() const;

    // The part under a point of the item; -1 for none.
    virtual int indexAt(QPointF position) const = 0;

Q_SIGNALS:
    void touchedIndexChanged();
    void animatingChanged();

protected:
    // Starts easing from the figures drawn now towards the new ones (the subclass keeps both); figures set
    // while the item is being created are drawn at once.
    void startChange();
    // How far the current change has come: 0 at its start, 1 once it is done.
    qreal changeProgress() const { return m_progress; }
    // The figures in between: `from` eased towards `to` by the current progress, index by index (figures
    // that are new, or were no number, start from `base`).
    QList<double> blend(const QList<double> &from, const QList<double> &to, double base = 0) const;

    void hoverEnterEvent(QHoverEvent *event) override;
    void hoverMoveEvent(QHoverEvent *event) override;
    void hoverLeaveEvent(QHoverEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseUngrabEvent() override;
    void touchUngrabEvent() override;

private:
    void setTouchedIndex(int index);

    QVariantAnimation m_animation;
    qreal m_progress = 1;
    int m_touchedIndex = -1;
    // While a part is touched: where the chart was then, checked at every frame.
    QPointF m_touchedAt;
    QMetaObject::Connection m_frameWatch;
};

} // namespace tallyra::charts
