#pragma once

#include "chart_axis.h"
#include "chart_item.h"

#include <QColor>
#include <QFont>
#include <QImage>

namespace tallyra::charts {

// The core of the bar and line charts: a category axis (groups or semesters) and a value axis, their
// names and labels in the rooms each axis reserves, the plot between them, and a tooltip kept inside the
// chart. Upright, categories run along the bottom and values up the left side; quarter-turned (a bar
// chart turned a quarter clockwise) categories run down the left side, first at the top, and values
// along the bottom, every text still reading normally.
//
// The item reaches `overdraw` beyond the chart's box on every side, so dots and bars that pass the range
// are not cut at its edge: lay it out with margins of -overdraw around the box.
class CartesianChartItem : public tallyra::charts::ChartItem {
    Q_OBJECT
    QML_ANONYMOUS

    Q_PROPERTY(tallyra::charts::ChartAxis *categoryAxis READ categoryAxis CONSTANT)
    Q_PROPERTY(tallyra::charts::ChartAxis *valueAxis READ valueAxis CONSTANT)
    Q_PROPERTY(qreal minValue READ minValue WRITE setMinValue NOTIFY rangeChanged)
    Q_PROPERTY(qreal maxValue READ maxValue WRITE setMaxValue NOTIFY rangeChanged)
    Q_PROPERTY(bool quarterTurned READ quarterTurned WRITE setQuarterTurned NOTIFY quarterTurnedChanged)
    Q_PROPERTY(qreal overdraw READ overdraw WRITE setOverdraw NOTIFY overdrawChanged)
    // Room kept free beyond the value axis' far end, so its last label is not cut at the chart's edge.
    Q_PROPERTY(qreal valueEndRoom MEMBER m_valueEndRoom NOTIFY overdrawChanged)
    // Distance of the tooltip from the touched bar's end or point.
    Q_PROPERTY(qreal tooltipMargin MEMBER m_tooltipMargin NOTIFY tooltipChanged)
    Q_PROPERTY(QColor tooltipColor MEMBER m_tooltipColor NOTIFY tooltipChanged)
    // The family the tooltips are set in.
    Q_PROPERTY(QString fontFamily MEMBER m_fontFamily NOTIFY tooltipChanged)

public:
    explicit CartesianChartItem(QQuickItem *parent = nullptr);

    ChartAxis *categoryAxis() { return &m_categoryAxis; }
    ChartAxis *valueAxis() { return &m_valueAxis; }
    qreal minValue() const { return m_minValue; }
    void setMinValue(qreal value);
    qreal maxValue() const { return m_maxValue; }
    void setMaxValue(qreal value);
    bool quarterTurned() const { return m_quarterTurned; }
    void setQuarterTurned(bool turned);
    qreal overdraw() const { return m_overdraw; }
    void setOverdraw(qreal overdraw);

    // The chart's box (the item less its overdraw) and the plot inside it, in item coordinates.
    QRectF chartBox() const;
    QRectF plotRect() const;
    // Where a category and a value fall in item coordinates.
    QPointF pointAt(double category, double value) const;

    // A category label of a quarter-turned chart as drawn: its box, its lines (joined by newlines), and
    // whether its text had to be cut to fit.
    struct CategoryLabel {
        QRectF rect;
        QString text;
        bool cut = false;
    };
    // The category labels of a quarter-turned chart labelled by texts: each wrapped to the lines that fit
    // its group's share of the axis, with a gap to its neighbours, the last line cut with an ellipsis when
    // the text needs more. Empty for other charts.
    QList<CategoryLabel> categoryLabels() const;
    // The group whose category label lies under a point; -1 for none.
    int categoryLabelAt(QPointF position) const;

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void rangeChanged();
    void quarterTurnedChanged();
    void overdrawChanged();
    void tooltipChanged();

protected:
    // Distance of a category from the start of the plot along the category axis (left, or top turned).
    virtual double categoryOffset(double category) const = 0;
    // Number of groups a category axis without interval labels from `labels`.
    virtual qsizetype categoryCount() const = 0;
    // The first and last category an interval-labelled category axis spans.
    virtual double firstCategory() const { return 0; }
    virtual double lastCategory() const { return double(categoryCount() - 1); }
    // What stays while figures change (bar tracks), drawn with the axes into a kept picture.
    virtual void paintBackdrop(QPainter *) {}
    // The plot's own drawing (bars, lines), over the backdrop, on every frame.
    virtual void paintPlot(QPainter *painter) = 0;
    // The axes or the backdrop look different now: draw them again on the next frame.
    void invalidateBackdrop();
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

    // Length of the plot along the category axis.
    double categoryLength() const;
    // A bold or regular font of the tooltips' family at a pixel size.
    QFont font(int pixelSize, bool bold) const;

    struct TooltipLine {
        QString text;
        QFont font;
        QColor color;
    };
    // A tooltip `tooltipMargin` beyond an anchor (above it upright, right of it turned), kept inside the box.
    void paintTooltip(QPainter *painter, QPointF anchor, const QList<TooltipLine> &lines) const;

private:
    void paintAxis(QPainter *painter, const ChartAxis &axis, bool onLeft, bool isCategoryAxis) const;

    // Axes, names, labels and backdrop, drawn once for as long as they stay: a change of figures
    // repaints only the bars or lines over it.
    QImage m_backdrop;
    bool m_backdropValid = false;
    ChartAxis m_categoryAxis;
    ChartAxis m_valueAxis;
    qreal m_minValue = 0;
    qreal m_maxValue = 100;
    bool m_quarterTurned = false;
    qreal m_overdraw = 0;
    qreal m_valueEndRoom = 0;
    qreal m_tooltipMargin = 10;
    QColor m_tooltipColor;
    QString m_fontFamily;
};

} // namespace tallyra::charts
