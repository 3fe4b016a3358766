#include "chart_values_for_qml.h"

#include "chart_values.h"
#include "gauge_math.h"
#include "pie_values.h"

namespace tallyra::charts {

namespace {
QVariantList toVariants(const QList<QPointF> &points)
{
    QVariantList list;
    for (const QPointF &point : points)
        list.append(point);
    return list;
}
} // namespace

qreal ChartValues::gpaGaugeSweep(qreal value) const
{
    return charts::gpaGaugeSweep(value);
}

QString ChartValues::gpaGaugeFigure(qreal sweep) const
{
    return gpaFigureText(charts::gpaGaugeFigure(sweep));
}

qreal ChartValues::creditsGaugeSweep(qreal earned, qreal total) const
{
    return charts::creditsGaugeSweep(earned, total);
}

QString ChartValues::creditsGaugeFigure(qreal sweep, qreal total) const
{
    return creditsFigureText(charts::creditsGaugeFigure(sweep, total));
}

QString ChartValues::creditsText(qreal credits) const
{
    return creditsFigureText(credits);
}

qreal ChartValues::genderRingSweep(qreal malePercentage) const
{
    return charts::genderRingSweep(malePercentage);
}

QVariantList ChartValues::backlogCounts(const QVariant &countBySemester) const
{
    QVariantList counts;
    for (const double count : charts::backlogCounts(figureMap(countBySemester)))
        counts.append(count);
    return counts;
}

QVariantList ChartValues::sgpaPoints(const QVariant &sgpaBySemester) const
{
    return toVariants(charts::sgpaPoints(figureMap(sgpaBySemester)));
}

QVariantList ChartValues::cgpaPoints(const QVariant &sgpaBySemester, qreal cgpa) const
{
    return toVariants(charts::cgpaPoints(charts::sgpaPoints(figureMap(sgpaBySemester)), cgpa));
}

QVariantList ChartValues::legendRows(const QVariant &figures, const QString &strengthKey) const
{
    QVariantList rows;
    for (const LegendRow &row : charts::legendRows(figureMap(figures), strengthKey))
        rows.append(QVariantMap{{QStringLiteral("label"), row.label},
                                {QStringLiteral("color"), row.color},
                                {QStringLiteral("count"), row.count}});
    return rows;
}

} // namespace tallyra::charts
