#pragma once

#include "cartesian_chart_item.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QVariantList>

namespace tallyra::charts {

// A line chart on the chart core: curved lines through points (x along the category axis, y values),
// each 5 wide with round caps, a dot at every point (card surface ringed in the line's colour) and the
// area below it filled with the line's colour at its own opacity. Border on the left and bottom sides.
// Pointing within 10 of a point's x shows a tooltip with the values of the points there.
class LineChartItem : public tallyra::charts::CartesianChartItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(LineChart)

    // Each line a map: "points" (list of points), "color", "areaOpacity".
    Q_PROPERTY(QVariantList lines READ lines WRITE setLines NOTIFY linesChanged)
    Q_PROPERTY(qreal firstCategory READ firstCategory WRITE setFirstCategory NOTIFY styleChanged)
    Q_PROPERTY(qreal lastCategory READ lastCategory WRITE setLastCategory NOTIFY styleChanged)
    Q_PROPERTY(qreal curveSmoothness MEMBER m_curveSmoothness NOTIFY styleChanged)
    Q_PROPERTY(QColor dotFill MEMBER m_dotFill NOTIFY styleChanged)
    Q_PROPERTY(QColor borderColor MEMBER m_borderColor NOTIFY styleChanged)
    Q_PROPERTY(qreal borderWidth MEMBER m_borderWidth NOTIFY styleChanged)

public:
    static constexpr qreal lineWidth = 5;
    static constexpr qreal dotRadius = 4;
    static constexpr qreal dotRing = 2;
    static constexpr qreal touchThreshold = 10;

    struct Line {
        QList<QPointF> points;
        QColor color;
        qreal areaOpacity = 0;
    };

    explicit LineChartItem(QQuickItem *parent = nullptr);

    QVariantList lines() const { return m_linesSource; }
    void setLines(const QVariantList &lines);
    double firstCategory() const override { return m_firstCategory; }
    void setFirstCategory(qreal category);
    double lastCategory() const override { return m_lastCategory; }
    void setLastCategory(qreal category);

    // The category whose points are within the touch threshold of a point's x; -1 for none.
    int indexAt(QPointF position) const override;

Q_SIGNALS:
    void linesChanged();
    void styleChanged();

protected:
    double categoryOffset(double category) const override;
    qsizetype categoryCount() const override { return qsizetype(m_lastCategory - m_firstCategory) + 1; }
    void paintPlot(QPainter *painter) override;

private:
    QList<Line> shownLines() const;

    QVariantList m_linesSource;
    QList<Line> m_lines;
    QList<Line> m_shownFrom;
    qreal m_firstCategory = 1;
    qreal m_lastCategory = 8;
    qreal m_curveSmoothness = 0.35;
    QColor m_dotFill;
    QColor m_borderColor;
    qreal m_borderWidth = 0;
};

} // namespace tallyra::charts
