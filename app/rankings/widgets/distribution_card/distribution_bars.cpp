#include "distribution_bars.h"

#include "config/theme/palette.h"
#include "widgets/filter_widget/figure_reading.h"

#include <string>

using namespace Qt::Literals::StringLiterals;

namespace tallyra {

namespace distribution {

Bars gpaBars(const JsonValue &gpaDistribution, qint64 passCount)
{
    static const char *const keys[] = {"gpa_9_to_10_percentage", "gpa_8_to_9_percentage", "gpa_7_to_8_percentage",
                                       "gpa_6_to_7_percentage", "gpa_5_to_6_percentage"};
    const bool known = gpaDistribution.contains(keys[0]);
    Bars bars;
    bars.labels = {u"9 to 10"_s, u"8 to 9"_s, u"7 to 8"_s, u"6 to 7"_s, u"5 to 6"_s};
    for (const char *key : keys)
        bars.percentages << (known ? figures::number(gpaDistribution.value(key)) : 0.0);
    bars.totals = QVariantList(bars.labels.size(), QVariant(passCount));
    return bars;
}

Bars backlogBars(const JsonValue &backlogDistribution, qint64 failCount)
{
    const int buckets = backlogDistribution.size() >= 13 ? 10 : 5;
    Bars bars;
    for (int count = 1; count <= buckets; ++count) {
        bars.labels << QString::number(count);
        const std::string key = "backlogs_" + std::to_string(count) + "_percentage";
        bars.percentages << figures::number(backlogDistribution.value(key));
    }
    bars.labels << QString::number(buckets) + u'+';
    const std::string plusKey = "backlogs_" + std::to_string(buckets) + "_plus_percentage";
    bars.percentages << figures::number(backlogDistribution.value(plusKey));
    bars.totals = QVariantList(bars.labels.size(), QVariant(failCount));
    return bars;
}

qreal cardHeight(qreal windowWidth)
{
    if (windowWidth > 400)
        return 520;
    if (windowWidth > 350 && windowWidth < 400)
        return 510;
    return 480;
}

} // namespace distribution

namespace {

std::optional<qint64> wholeNumber(const QVariant &count)
{
    if (!count.isValid() || count.isNull())
        return std::nullopt;
    bool ok = false;
    const qint64 value = count.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

} // namespace

DistributionBars::DistributionBars(QObject *parent) : QObject(parent)
{
    update();
}

void DistributionBars::setGpaDistribution(const QVariant &value)
{
    m_gpa = value.value<JsonValue>();
    update();
}

void DistributionBars::setBacklogDistribution(const QVariant &value)
{
    m_backlogs = value.value<JsonValue>();
    update();
}

void DistributionBars::setPassCount(const QVariant &count)
{
    m_passCount = wholeNumber(count);
    update();
}

void DistributionBars::setFailCount(const QVariant &count)
{
    m_failCount = wholeNumber(count);
    update();
}

void DistributionBars::setGpaMode(bool gpaMode)
{
    if (gpaMode == m_gpaMode)
        return;
    m_gpaMode = gpaMode;
    update();
}

QString DistributionBars::title() const
{
    return m_gpaMode ? u"GPA Distribution"_s : u"Backlog Distribution"_s;
}

QString DistributionBars::categoryName() const
{
    return m_gpaMode ? u"GPA Range"_s : u"Backlog Count"_s;
}

QColor DistributionBars::color() const
{
    return QColor::fromRgba(m_gpaMode ? palette::accentGreen : palette::alertRed);
}

void DistributionBars::update()
{
    m_bars = m_gpaMode ? distribution::gpaBars(m_gpa, m_passCount.value_or(0))
                       : distribution::backlogBars(m_backlogs, m_failCount.value_or(0));
    Q_EMIT changed();
}

} // namespace tallyra
