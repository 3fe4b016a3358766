#include "config/theme/app_text_theme.h"
#include "config/theme/app_theme.h"

#include <gtest/gtest.h>

using namespace tallyra;
using namespace tallyra::theme;

namespace {

struct Band {
    double width;
    double divisor;
};

// The band edges: lower bounds inclusive, upper bounds exclusive.
const Band bands[] = {
    {320, 400},   {359.9, 400}, {360, 390},   {369.9, 390}, {370, 380},
    {409.9, 380}, {410, 375},   {579.9, 375}, {580, 400},   {989.9, 400},
};

TEST(FontScale, FollowsTheWidthBands)
{
    for (const Band &band : bands)
        EXPECT_DOUBLE_EQ(fontScale(band.width), band.width / band.divisor) << "width " << band.width;
    EXPECT_DOUBLE_EQ(fontScale(320), 0.8);
}

TEST(FontScale, StaysPositiveAndProportionalBeyondTheLastSettledBand)
{
    EXPECT_DOUBLE_EQ(fontScale(990), 990.0 / 400);
    EXPECT_DOUBLE_EQ(fontScale(1980), 2 * fontScale(990));
}

TEST(AppTextThemeTest, EveryRoleIsItsBaseSizeTimesTheScaleInTheOneFamily)
{
    const struct {
        const char *role;
        double base;
    } roles[] = {
        {"displayLarge", 28},  {"displayMedium", 24}, {"displaySmall", 20}, {"headlineMedium", 16},
        {"headlineSmall", 14}, {"bodyLarge", 11},     {"bodyMedium", 10},   {"bodySmall", 9},
        {"labelLarge", 8},     {"labelSmall", 7},
    };
    for (const double width : {320.0, 360.0, 375.0, 410.0, 600.0}) {
        const AppTextTheme theme = getAppTextTheme(width);
        EXPECT_DOUBLE_EQ(theme.scale, fontScale(width));
        for (const auto &role : roles) {
            const TextStyle style = theme.role(QString::fromLatin1(role.role));
            EXPECT_DOUBLE_EQ(style.size, role.base * fontScale(width)) << role.role << " at " << width;
            EXPECT_EQ(style.family, QStringLiteral("MPLUSRounded1c"));
            EXPECT_EQ(style.weight, 400);
            EXPECT_DOUBLE_EQ(style.height, 1.4);
            EXPECT_DOUBLE_EQ(style.lineHeight(), style.size * 1.4);
        }
    }
}

TEST(AppTextThemeTest, TheDeliveredWindowUsesThe360Band)
{
    const AppTextTheme theme = getAppTextTheme(360);
    EXPECT_NEAR(theme.displayLarge.size, 25.85, 0.01);
    EXPECT_NEAR(theme.headlineSmall.size, 12.92, 0.01);
    EXPECT_NEAR(theme.labelSmall.size, 6.46, 0.01);
}

TEST(AppThemeTest, ANewWindowWidthRescalesTheTextTheme)
{
    AppTheme &appTheme = AppTheme::instance();
    const qreal before = appTheme.windowWidth();
    appTheme.setWindowWidth(410);
    EXPECT_DOUBLE_EQ(appTheme.textTheme().displayLarge.size, 28 * 410.0 / 375);
    appTheme.setWindowWidth(360);
    EXPECT_DOUBLE_EQ(appTheme.textTheme().displayLarge.size, 28 * 360.0 / 390);
    // The app-bar title is a fixed size, whatever the width.
    EXPECT_DOUBLE_EQ(appTheme.appBarTitleSize(), 28);
    appTheme.setWindowWidth(before);
}

TEST(AppThemeTest, BoldFontsAskForTheBoldWeightOfTheSameFamily)
{
    const TextStyle style = getAppTextTheme(360).headlineSmall;
    EXPECT_EQ(style.font().family(), QStringLiteral("MPLUSRounded1c"));
    EXPECT_EQ(style.font().weight(), QFont::Normal);
    EXPECT_EQ(style.boldFont().family(), QStringLiteral("MPLUSRounded1c"));
    EXPECT_EQ(style.boldFont().weight(), QFont::Bold);
}

} // namespace
