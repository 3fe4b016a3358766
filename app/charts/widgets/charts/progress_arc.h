#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace tallyra::charts {

// The arc painter of the gauges and the gender ring: a track arc and a progress arc over it, stroked
// with round caps into a fixed square box at the canvas origin. The box's stroke reaches half a stroke
// beyond it on every side, so the item is that much larger than the box: place it at (-overhang, -overhang)
// of the canvas.
class ProgressArc : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(Configuration configuration READ configuration WRITE setConfiguration NOTIFY configurationChanged)
    // Sweep of the progress arc in radians, clockwise from its start (negative runs backwards).
    Q_PROPERTY(qreal sweep READ sweep WRITE setSweep NOTIFY sweepChanged)
    // Colour of the progress arc in the credits configuration (the others have fixed colours).
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(qreal overhang READ overhang NOTIFY configurationChanged)

public:
    enum Configuration {
        Credits, // 80 × 80 box, stroke 10: slate horseshoe, progress in the given colour
        Gpa,     // 200 × 200 box, stroke 20: slate horseshoe, progress accent green
        Gender,  // 200 × 200 box, stroke 20: full rose-pink ring, progress sky blue from 3 o'clock
    };
    Q_ENUM(Configuration)

    explicit ProgressArc(QQuickItem *parent = nullptr);

    Configuration configuration() const { return m_configuration; }
    void setConfiguration(Configuration configuration);
    qreal sweep() const { return m_sweep; }
    void setSweep(qreal sweep);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    qreal overhang() const;

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void configurationChanged();
    void sweepChanged();
    void colorChanged();

private:
    void updateSize();

    Configuration m_configuration = Gpa;
    qreal m_sweep = 0;
    QColor m_color;
};

} // namespace tallyra::charts
