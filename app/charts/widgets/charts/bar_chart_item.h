#pragma once

#include "cartesian_chart_item.h"
#include "chart_values.h"

#include <QColor>
#include <QList>
#include <QVariantList>

namespace tallyra::charts {

// A bar chart on the chart core: one bar per group, spread evenly along the category axis, with rounded
// corners, an outline of its own colour and, when `trackValue` is set, a slate track behind each bar up
// to that value. Touching a bar shows its tooltip.
class BarChartItem : public tallyra::charts::CartesianChartItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(BarChart)

    // One value per group; anything that is no number draws no bar.
    Q_PROPERTY(QVariantList values READ values WRITE setValues NOTIFY valuesChanged)
    // The head count each group's 100 % stands for (tooltips of kind PercentageAndHeadCount).
    Q_PROPERTY(QVariantList totals READ totals WRITE setTotals NOTIFY styleChanged)
    Q_PROPERTY(qreal barWidth MEMBER m_barWidth NOTIFY styleChanged)
    Q_PROPERTY(qreal barRadius MEMBER m_barRadius NOTIFY styleChanged)
    Q_PROPERTY(QColor barColor MEMBER m_barColor NOTIFY styleChanged)
    Q_PROPERTY(qreal outlineWidth MEMBER m_outlineWidth NOTIFY styleChanged)
    // Value the track behind each bar reaches; 0 for no track.
    Q_PROPERTY(qreal trackValue MEMBER m_trackValue NOTIFY styleChanged)
    Q_PROPERTY(QColor trackColor MEMBER m_trackColor NOTIFY styleChanged)
    Q_PROPERTY(Tooltip tooltip MEMBER m_tooltip NOTIFY styleChanged)
    // Colour of a tooltip's second line (the head count).
    Q_PROPERTY(QColor tooltipDetailColor MEMBER m_tooltipDetailColor NOTIFY styleChanged)

public:
    enum Tooltip {
        Count = int(BarTooltip::Count),
        WholePercentage = int(BarTooltip::WholePercentage),
        PercentageAndHeadCount = int(BarTooltip::PercentageAndHeadCount),
    };
    Q_ENUM(Tooltip)

    explicit BarChartItem(QQuickItem *parent = nullptr);

    QVariantList values() const { return m_valuesSource; }
    void setValues(const QVariantList &values);
    QVariantList totals() const { return m_totalsSource; }
    void setTotals(const QVariantList &totals);

    // The bar of a group as drawn now (mid-change: where it has got to), in item coordinates.
    QRectF barRect(qsizetype index) const;
    int indexAt(QPointF position) const override;

Q_SIGNALS:
    void valuesChanged();
    void styleChanged();

protected:
    double categoryOffset(double category) const override;
    qsizetype categoryCount() const override { return m_values.size(); }
    void paintBackdrop(QPainter *painter) override;
    void paintPlot(QPainter *painter) override;

private:
    QRectF rectBetween(qsizetype index, double from, double to) const;
    // A rounded bar; its outline (of the fill's colour) is drawn as the fill grown by half its width.
    void paintBar(QPainter *painter, const QRectF &rect, const QColor &color, qreal outline) const;

    QVariantList m_valuesSource;
    QList<double> m_values;
    QList<double> m_shownFrom; // what was drawn when the current change began
    QVariantList m_totalsSource;
    QList<double> m_totals;
    qreal m_barWidth = 15;
    qreal m_barRadius = 5;
    QColor m_barColor;
    qreal m_outlineWidth = 2;
    qreal m_trackValue = 0;
    QColor m_trackColor;
    Tooltip m_tooltip = Count;
    QColor m_tooltipDetailColor;
};

} // namespace tallyra::charts
