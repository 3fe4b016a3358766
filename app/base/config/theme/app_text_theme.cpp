#include "app_text_theme.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>

// Exported by QtGui: the dots per inch that fonts given in points are laid out with.
Q_GUI_EXPORT int qt_defaultDpiY();

namespace tallyra::theme {

double fontScale(double width)
{
    // Lower bounds inclusive, upper bounds exclusive. From 990 up nothing is settled; the last band's
    // rule continues there so the factor stays positive and proportional to the width.
    if (width >= 580)
        return width / 400;
    if (width >= 410)
        return width / 375;
    if (width >= 370)
        return width / 380;
    if (width >= 360)
        return width / 390;
    return width / 400;
}

namespace {

const QStringList fontFiles = {
    QStringLiteral(":/qt/qml/Tallyra/assets/fonts/MPLUSRounded1c-Regular.ttf"),
    QStringLiteral(":/qt/qml/Tallyra/assets/fonts/MPLUSRounded1c-Bold.ttf"),
    QStringLiteral(":/qt/qml/Tallyra/assets/fonts/MaterialIcons-Regular.ttf"),
    QStringLiteral(":/qt/qml/Tallyra/assets/fonts/MaterialIconsOutlined-Regular.ttf"),
};

QFont styleFont(const TextStyle &style, int weight)
{
    QFont font(style.family);
    // Sizes are fractional logical pixels (14.77 at the delivered width); QFont keeps fractions only in points.
    font.setPointSizeF(style.size * 72.0 / qt_defaultDpiY());
    font.setWeight(QFont::Weight(weight));
    return font;
}

} // namespace

bool installAppFonts()
{
    static const bool installed = [] {
        bool all = true;
        for (const QString &file : fontFiles)
            all = QFontDatabase::addApplicationFont(file) >= 0 && all;
        QFont defaultFont = QGuiApplication::font();
        defaultFont.setFamily(fontFamily);
        QGuiApplication::setFont(defaultFont);
        return all;
    }();
    return installed;
}

QFont TextStyle::font() const
{
    return styleFont(*this, weight);
}

QFont TextStyle::boldFont() const
{
    return styleFont(*this, QFont::Bold);
}

TextStyle AppTextTheme::role(const QString &name) const
{
    static const QHash<QString, TextStyle AppTextTheme::*> roles = {
        {QStringLiteral("displayLarge"), &AppTextTheme::displayLarge},
        {QStringLiteral("displayMedium"), &AppTextTheme::displayMedium},
        {QStringLiteral("displaySmall"), &AppTextTheme::displaySmall},
        {QStringLiteral("headlineMedium"), &AppTextTheme::headlineMedium},
        {QStringLiteral("headlineSmall"), &AppTextTheme::headlineSmall},
        {QStringLiteral("bodyLarge"), &AppTextTheme::bodyLarge},
        {QStringLiteral("bodyMedium"), &AppTextTheme::bodyMedium},
        {QStringLiteral("bodySmall"), &AppTextTheme::bodySmall},
        {QStringLiteral("labelLarge"), &AppTextTheme::labelLarge},
        {QStringLiteral("labelSmall"), &AppTextTheme::labelSmall},
    };
    const auto member = roles.value(name, &AppTextTheme::bodyMedium);
    return this->*member;
}

QFont AppTextTheme::font(const QString &name, bool bold) const
{
    const TextStyle style = role(name);
    return bold ? style.boldFont() : style.font();
}

qreal AppTextTheme::lineHeight(const QString &name) const
{
    return role(name).lineHeight();
}

AppTextTheme getAppTextTheme(double width)
{
    AppTextTheme theme;
    theme.scale = fontScale(width);
    const auto sized = [&](double baseSize) {
        TextStyle style;
        style.size = baseSize * theme.scale;
        return style;
    };
    theme.displayLarge = sized(28);
    theme.displayMedium = sized(24);
    theme.displaySmall = sized(20);
    theme.headlineMedium = sized(16);
    theme.headlineSmall = sized(14);
    theme.bodyLarge = sized(11);
    theme.bodyMedium = sized(10);
    theme.bodySmall = sized(9);
    theme.labelLarge = sized(8);
    theme.labelSmall = sized(7);
    return theme;
}

} // namespace tallyra::theme
