#pragma once

#include "chart_item.h"
#include "pie_values.h"

#include <QVariantMap>

namespace tallyra::charts {

// The result-breakdown pie on the chart core: five sections clockwise from 3 o'clock around an empty
// centre of radius 60, 3 apart, each 30 thick with its title (size 13) halfway along its radius; the
// touched section is 40 thick with a title of size 25. Centred in the item.
class PieChartItem : public tallyra::charts::ChartItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(PieChart)

    // The figures (see pieSections for the keys read).
    Q_PROPERTY(QVariantMap figures READ figures WRITE setFigures NOTIFY figuresChanged)
    // The family the titles are set in.
    Q_PROPERTY(QString fontFamily MEMBER m_fontFamily NOTIFY styleChanged)
    // The farthest the pie reaches from its centre (a touched section).
    Q_PROPERTY(qreal outerRadius READ outerRadius CONSTANT)

public:
    static constexpr qreal centreRadius = 60;
    static constexpr qreal sectionSpace = 3;
    static constexpr qreal thickness = 30;
    static constexpr qreal touchedThickness = 40;

    explicit PieChartItem(QQuickItem *parent = nullptr);

    static qreal outerRadius() { return centreRadius + touchedThickness; }
    QVariantMap figures() const { return m_figures; }
    void setFigures(const QVariantMap &figures);

    // The sections as drawn now (mid-change: the sizes they have eased to).
    QList<PieSection> shownSections() const;
    int indexAt(QPointF position) const override;
    void paint(QPainter *painter) override;

Q_SIGNALS:
    void figuresChanged();
    void styleChanged();

private:
    // Start and sweep (degrees clockwise from 3 o'clock) of each section.
    QList<std::pair<double, double>> angles(const QList<PieSection> &sections) const;

    QVariantMap m_figures;
    QList<PieSection> m_sections;
    QList<double> m_shownFrom;
    QString m_fontFamily;
};

} // namespace tallyra::charts
