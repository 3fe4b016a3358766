#pragma once

#include "chart_item.h"
#include "pie_values.h"

#include <QVariantMap>

namespace tallyra::charts {

// The result-breakdown pie on the chart core: five sections clockwise from 3 o'clock around an empty
// centre of radius 60, 3 apart, each 30 thick with its title (size 13) halfway along its radius; the
// touched section is 40 thick with a title of size 25. Centred in the item. The sections take their share
// of 100 (of their sum when that is more), so figures that do not add up to 100 leave part of the ring an
// empty slate track: the ring never looks complete when the figures are not. A title that does not fit
// its section, or would cover another title, goes just outside the ring with a tick in the section's
// colour.
class PieChartItem : public tallyra::charts::ChartItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(PieChart)

    // The figures (see pieSections for the keys read): the reply's JsonValue object, or a map (figureMap).
    Q_PROPERTY(QVariant figures READ figures WRITE setFigures NOTIFY figuresChanged)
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
    QVariant figures() const { return m_figures; }
    void setFigures(const QVariant &figures);

    // The sections as drawn now (mid-change: the sizes they have eased to).
    QList<PieSection> shownSections() const;
    // Where each section's title is drawn now (an empty rectangle for a section without one).
    QList<QRectF> titleRects() const;
    int indexAt(QPointF position) const override;
    void paint(QPainter *painter) override;

Q_SIGNALS:
    void figuresChanged();
    void styleChanged();

private:
    // Start and sweep (degrees clockwise from 3 o'clock) of each section.
    QList<std::pair<double, double>> angles(const QList<PieSection> &sections) const;
    double outerRadiusOf(qsizetype index) const;
    QFont titleFont(qsizetype index) const;
    // Where the titles go: each section's title box, and whether it stands outside the ring.
    QList<std::pair<QRectF, bool>> placeTitles(const QList<PieSection> &sections,
                                               const QList<std::pair<double, double>> &sectionAngles) const;
    void paintTitles(QPainter *painter, const QList<PieSection> &sections,
                     const QList<std::pair<double, double>> &sectionAngles) const;

    QVariant m_figures;
    QVariantMap m_figureMap;
    QList<PieSection> m_sections;
    QList<double> m_shownFrom;
    QString m_fontFamily;
};

} // namespace tallyra::charts
