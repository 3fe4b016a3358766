// The charts' pure rules: gauge sweeps and figures, what the line and bar charts plot, tooltip texts,
// axis labels, pie sections and legend rows.
#include "widgets/charts/chart_values.h"
#include "widgets/charts/gauge_math.h"
#include "widgets/charts/pie_values.h"

#include "config/theme/palette.h"

#include <gtest/gtest.h>
#include <numbers>

using namespace tallyra;
using namespace tallyra::charts;

namespace {

constexpr double pi = std::numbers::pi;

TEST(GaugeMath, GpaSweepRunsFromFiveToTenOverTheTrackUnclamped)
{
    const struct {
        double value;
        double sweepDegrees;
        const char *figure;
    } cases[] = {
        {10, 270, "10.00"}, {5, 0, "5.00"},     {7.5, 135, "7.50"},     {6, 54, "6.00"},
        {4, -54, "4.00"},   {11, 324, "11.00"}, {8.37, 181.98, "8.37"},
    };
    for (const auto &c : cases) {
        const double sweep = gpaGaugeSweep(c.value);
        EXPECT_NEAR(sweep * 180 / pi, c.sweepDegrees, 1e-9) << c.value;
        EXPECT_EQ(gpaFigureText(gpaGaugeFigure(sweep)), QString::fromLatin1(c.figure)) << c.value;
    }
    // Mid-animation the figure counts up from 5.00.
    EXPECT_EQ(gpaFigureText(gpaGaugeFigure(0)), QStringLiteral("5.00"));
    EXPECT_EQ(gpaGaugeSweep(std::nan("")), 0);
}

TEST(GaugeMath, CreditsSweepIsTheEarnedShareAndAZeroTotalShowsNothing)
{
    const struct {
        double earned, total;
        double sweepDegrees;
        const char *figure;
    } cases[] = {
        {160, 160, 270, "160.0"},
        {80, 160, 135, "80.0"},
        {20, 160, 33.75, "20.0"},
        {0, 160, 0, "0.0"},
        // Nothing to take a share of: empty track, 0.0 — never a division by zero.
        {0, 0, 0, "0.0"},
        {12, 0, 0, "0.0"},
        {12, -4, 0, "0.0"},
        {12, std::nan(""), 0, "0.0"},
    };
    for (const auto &c : cases) {
        const double sweep = creditsGaugeSweep(c.earned, c.total);
        EXPECT_NEAR(sweep * 180 / pi, c.sweepDegrees, 1e-9) << c.earned << "/" << c.total;
        EXPECT_EQ(creditsFigureText(creditsGaugeFigure(sweep, c.total)), QString::fromLatin1(c.figure))
            << c.earned << "/" << c.total;
    }
    EXPECT_EQ(creditsFigureText(20), QStringLiteral("20.0"));
}

TEST(GaugeMath, GenderRingSweepIsTheMaleShareOfAFullTurn)
{
    EXPECT_NEAR(genderRingSweep(25), pi / 2, 1e-12);
    EXPECT_NEAR(genderRingSweep(100), 2 * pi, 1e-12);
    EXPECT_EQ(genderRingSweep(std::nan("")), 0);
}

TEST(GaugeMath, FiguresNeverShowANegativeZero)
{
    EXPECT_EQ(gpaFigureText(-0.001), QStringLiteral("0.00"));
    EXPECT_EQ(creditsFigureText(-0.01), QStringLiteral("0.0"));
    EXPECT_EQ(gpaFigureText(-1.5), QStringLiteral("-1.50"));
}

TEST(LineChartValues, OnlyDecimalTextsAndFloatingPointNumbersPlot)
{
    const struct {
        QVariant entry;
        std::optional<double> grade;
    } cases[] = {
        {QStringLiteral("8.25"), 8.25},
        {QStringLiteral("9"), 9.0},
        {8.25, 8.25},
        {8.0, 8.0},
        {QString(), std::nullopt},
        {QStringLiteral(""), std::nullopt},
        {QStringLiteral("NA"), std::nullopt},
        {QVariant(), std::nullopt},
        {QVariant::fromValue(nullptr), std::nullopt},
        {8, std::nullopt},
        {qint64(8), std::nullopt},
        {true, std::nullopt},
        {QVariantList{8.5}, std::nullopt},
        {std::nan(""), std::nullopt},
        {QStringLiteral("nan"), std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(semesterGrade(c.entry), c.grade) << c.entry.toString().toStdString() << " " << c.entry.typeName();
}

TEST(LineChartValues, SgpaLineSkipsMissingSemestersAndTheCgpaLineSpansExactlyThePlottedOnes)
{
    const QVariantMap sgpa = {
        {QStringLiteral("1"), QStringLiteral("8.25")}, {QStringLiteral("2"), 7.5},
        {QStringLiteral("3"), QStringLiteral("NA")},   {QStringLiteral("4"), 8},
        {QStringLiteral("5"), QStringLiteral("9.1")},  {QStringLiteral("9"), QStringLiteral("6.0")},
        {QStringLiteral("0"), QStringLiteral("6.0")},
    };
    const QList<QPointF> points = sgpaPoints(sgpa);
    EXPECT_EQ(points, (QList<QPointF>{{1, 8.25}, {2, 7.5}, {5, 9.1}}));
    EXPECT_EQ(cgpaPoints(points, 8.4), (QList<QPointF>{{1, 8.4}, {2, 8.4}, {5, 8.4}}));

    // Semesters 1 to 4: both lines run from 1 to 4.
    const QVariantMap firstFour = {{QStringLiteral("1"), QStringLiteral("7")},
                                   {QStringLiteral("2"), QStringLiteral("7.5")},
                                   {QStringLiteral("3"), QStringLiteral("8")},
                                   {QStringLiteral("4"), QStringLiteral("8.5")}};
    const QList<QPointF> cgpa = cgpaPoints(sgpaPoints(firstFour), 7.75);
    ASSERT_EQ(cgpa.size(), 4);
    EXPECT_EQ(cgpa.first().x(), 1);
    EXPECT_EQ(cgpa.last().x(), 4);

    EXPECT_TRUE(sgpaPoints({}).isEmpty());
    EXPECT_TRUE(cgpaPoints(points, std::nan("")).isEmpty());
}

TEST(BarChartValues, BacklogsAreEightWholeNumbersWithZeroForAnythingElse)
{
    EXPECT_EQ(backlogCounts({{QStringLiteral("3"), QStringLiteral("2")}}), (QList<double>{0, 0, 2, 0, 0, 0, 0, 0}));
    const QVariantMap odd = {
        {QStringLiteral("1"), QStringLiteral("4")},
        {QStringLiteral("2"), QStringLiteral("1.5")},
        {QStringLiteral("3"), QStringLiteral("x")},
        {QStringLiteral("4"), QVariant()},
        {QStringLiteral("5"), 3},
        {QStringLiteral("6"), 2.0},
        {QStringLiteral("7"), QStringLiteral("-2")},
        {QStringLiteral("8"), QStringLiteral(" 7 ")},
        {QStringLiteral("9"), QStringLiteral("5")},
    };
    EXPECT_EQ(backlogCounts(odd), (QList<double>{4, 0, 0, 0, 3, 2, 0, 7}));
    EXPECT_EQ(backlogCounts({}), QList<double>(8, 0));
}

TEST(BarChartValues, TooltipTexts)
{
    EXPECT_EQ(barTooltipTexts(BarTooltip::Count, 4, 0), QStringList{QStringLiteral("4")});
    EXPECT_EQ(barTooltipTexts(BarTooltip::WholePercentage, 87.6, 0), QStringList{QStringLiteral("88%")});
    EXPECT_EQ(barTooltipTexts(BarTooltip::WholePercentage, std::nan(""), 0), QStringList{QStringLiteral("0%")});
    const struct {
        double percentage, total;
        const char *first, *second;
    } distribution[] = {
        {37.5, 48, "37.5%", "18"}, {100, 48, "100.0%", "48"}, {0, 48, "0.0%", "0"},
        {33.3, 10, "33.3%", "3"},  {12.5, 4, "12.5%", "1"},   {50, 0, "50.0%", "0"},
    };
    for (const auto &c : distribution)
        EXPECT_EQ(barTooltipTexts(BarTooltip::PercentageAndHeadCount, c.percentage, c.total),
                  (QStringList{QString::fromLatin1(c.first), QString::fromLatin1(c.second)}))
            << c.percentage << " of " << c.total;
}

TEST(AxisLabels, IntervalsAndGradeLabels)
{
    const auto texts = [](const QList<AxisTick> &ticks) {
        QStringList list;
        for (const AxisTick &tick : ticks)
            list.append(tick.text);
        return list;
    };
    EXPECT_EQ(texts(wholeNumberTicks(0, 15, 3)), (QStringList{"0", "3", "6", "9", "12", "15"}));
    EXPECT_EQ(texts(wholeNumberTicks(0, 100, 20)), (QStringList{"0", "20", "40", "60", "80", "100"}));
    EXPECT_EQ(texts(wholeNumberTicks(1, 8, 1)), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8"}));
    EXPECT_TRUE(wholeNumberTicks(0, 10, 0).isEmpty());

    QStringList grades;
    for (const AxisTick &tick : wholeNumberTicks(5, 10, 1))
        grades.append(gradeAxisLabel(tick.value));
    EXPECT_EQ(grades, (QStringList{"  5", "  6", "  7", "  8", "  9", "10"}));
    EXPECT_EQ(gradeAxisLabel(4), QString());
    EXPECT_EQ(gradeAxisLabel(7.5), QString());
}

const QString strength = QStringLiteral("total_students");

QStringList titles(const QList<PieSection> &sections)
{
    QStringList list;
    for (const PieSection &section : sections)
        list.append(section.title);
    return list;
}

QList<double> sizes(const QList<PieSection> &sections)
{
    QList<double> list;
    for (const PieSection &section : sections)
        list.append(section.size);
    return list;
}

TEST(PieValues, SectionsInTheirOrderWithSizesAndTitlesFromTheFigures)
{
    const QVariantMap figures = {
        {QStringLiteral("fail_percentage"), QStringLiteral("20.50")},
        {QStringLiteral("det_percentage"), 2.5},
        {QStringLiteral("mal_percentage"), 0},
        {QStringLiteral("pass_percentage"), 75},
        {QStringLiteral("not_attempted_percentage"), QStringLiteral("2")},
    };
    const QList<PieSection> sections = pieSections(figures);
    EXPECT_EQ(sizes(sections), (QList<double>{20.5, 2.5, 0, 75, 2}));
    // The figure as received, then "%", a zero too.
    EXPECT_EQ(titles(sections), (QStringList{"20.50%", "2.5%", "0%", "75%", "2%"}));
    EXPECT_EQ(titles(pieSections({{QStringLiteral("mal_percentage"), 0.0}}))[2], QStringLiteral("0.0%"));
    const QRgb colours[] = {palette::alertRed, palette::amber, palette::rosePink, palette::accentGreen,
                            palette::skyBlue};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(sections[i].color, QColor::fromRgba(colours[i])) << i;
}

TEST(PieValues, AbsentOrUnreadableFiguresFallBack)
{
    // Without "pass_percentage" the passed section is full beside the others.
    const QList<PieSection> noPass = pieSections({{QStringLiteral("fail_percentage"), QStringLiteral("30")}});
    EXPECT_EQ(sizes(noPass), (QList<double>{30, 0, 0, 100, 0}));
    EXPECT_EQ(titles(noPass), (QStringList{"30%", "", "", "100%", ""}));

    const QList<PieSection> odd = pieSections({{QStringLiteral("pass_percentage"), QStringLiteral("n/a")},
                                               {QStringLiteral("fail_percentage"), QVariant::fromValue(nullptr)},
                                               {QStringLiteral("det_percentage"), QStringLiteral("-5")}});
    EXPECT_EQ(sizes(odd), (QList<double>{0, 0, 0, 100, 0}));
    EXPECT_EQ(titles(odd)[3], QStringLiteral("n/a%"));
    EXPECT_EQ(sizes(pieSections({})), (QList<double>{0, 0, 0, 100, 0}));
}

QStringList labels(const QList<LegendRow> &rows)
{
    QStringList list;
    for (const LegendRow &row : rows)
        list.append(row.label);
    return list;
}

TEST(PieValues, LegendShowsTheOptionalRowsOnlyForCountsOtherThanZero)
{
    const QVariantMap figures = {
        {QStringLiteral("total_students"), 120},     {QStringLiteral("total_appeared"), 110},
        {QStringLiteral("pass_count"), 90},          {QStringLiteral("fail_count"), QStringLiteral("20")},
        {QStringLiteral("not_attempted_count"), 10}, {QStringLiteral("mal_count"), 0},
    };
    const QList<LegendRow> rows = legendRows(figures, strength);
    EXPECT_EQ(labels(rows), (QStringList{"Strength", "Passed", "Failed", "Not-Attempted"}));
    EXPECT_EQ(rows[0], (LegendRow{QStringLiteral("Strength"), QColor::fromRgba(palette::textGrey), 120}));
    EXPECT_EQ(rows[2].count, 20);
    EXPECT_EQ(rows[3].color, QColor::fromRgba(palette::skyBlue));
    EXPECT_EQ(legendRows(figures, QStringLiteral("total_appeared"))[0].count, 110);

    const QList<LegendRow> all = legendRows({{QStringLiteral("det_count"), 3},
                                             {QStringLiteral("mal_count"), QStringLiteral("1")},
                                             {QStringLiteral("not_attempted_count"), 2}},
                                            strength);
    EXPECT_EQ(labels(all), (QStringList{"Strength", "Passed", "Failed", "Not-Attempted", "Malpractice", "Detained"}));
    EXPECT_EQ(all[5].color, QColor::fromRgba(palette::amber));

    // The three first rows stand even for an empty map; a count that is no whole number shows 0.
    const QList<LegendRow> empty = legendRows(
        {{QStringLiteral("pass_count"), QStringLiteral("many")}, {QStringLiteral("det_count"), 0}}, strength);
    EXPECT_EQ(labels(empty), (QStringList{"Strength", "Passed", "Failed"}));
    EXPECT_EQ(empty[1].count, 0);
}

} // namespace
