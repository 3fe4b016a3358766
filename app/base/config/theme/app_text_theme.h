#pragma once

#include <QFont>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The text theme: ten roles in the one rounded typeface, sized for the window width.
namespace tallyra::theme {

// The one family name every view uses; both shipped faces (400 and 700) carry it.
inline const QString fontFamily = QStringLiteral("MPLUSRounded1c");
// Line height of every role, as a multiple of its size.
inline constexpr double lineHeightFactor = 1.4;

// The factor every role's base size is multiplied by, chosen by the band the window width falls in.
double fontScale(double width);

// Loads the shipped faces (text family and icon fonts) once and makes the text family the application's
// default; true when every face is available. Safe to call more than once.
bool installAppFonts();

// One role of the text theme: the family, a size in logical pixels, weight 400 and line height 1.4.
class TextStyle {
    Q_GADGET
    QML_VALUE_TYPE(textStyle)
    Q_PROPERTY(QString family MEMBER family CONSTANT)
    Q_PROPERTY(qreal size MEMBER size CONSTANT)
    Q_PROPERTY(int weight MEMBER weight CONSTANT)
    Q_PROPERTY(qreal height MEMBER height CONSTANT)
    Q_PROPERTY(qreal lineHeight READ lineHeight CONSTANT)
    Q_PROPERTY(QFont font READ font CONSTANT)
    Q_PROPERTY(QFont boldFont READ boldFont CONSTANT)

public:
    QString family = fontFamily;
    qreal size = 14; // logical pixels
    int weight = 400;
    qreal height = lineHeightFactor;

    // Line height in logical pixels (size × height).
    qreal lineHeight() const { return size * height; }
    // The style as a font for a Text item (fractional sizes kept).
    QFont font() const;
    // The same with weight 700: the shipped Bold face, never a synthesised one.
    QFont boldFont() const;

    bool operator==(const TextStyle &) const = default;
};

// The ten roles of the product's text theme for one window width.
class AppTextTheme {
    Q_GADGET
    QML_VALUE_TYPE(appTextTheme)
    Q_PROPERTY(qreal fontScale MEMBER scale CONSTANT)
    Q_PROPERTY(tallyra::theme::TextStyle displayLarge MEMBER displayLarge CONSTANT)
    Q_PROPERTY(tallyra::theme::TextStyle displayMedium MEMBER displayMedium CONSTANT)
    Q_PROPERTY(tallyra::theme::TextStyle displaySmall MEMBER displaySmall CONSTANT)
    Q_PROPERTY(tallyra::theme::TextStyle headlineMedium MEMBER headlineMedium CONSTANT)
    Q_PROPERTY(tallyra::theme::TextStyle headlineSmall MEMBER headlineSmall CONSTANT)
    Q_PROPERTY(tallyra::theme::TextStyle bodyLarge MEMBER bodyLarge CONSTANT)
    Q_PROPERTY(tallyra::theme::TextStyle bodyMedium MEMBER bodyMedium CONSTANT)
    Q_PROPERTY(tallyra::theme::TextStyle bodySmall MEMBER bodySmall CONSTANT)
    Q_PROPERTY(tallyra::theme::TextStyle labelLarge MEMBER labelLarge CONSTANT)
    Q_PROPERTY(tallyra::theme::TextStyle labelSmall MEMBER labelSmall CONSTANT)

public:
    qreal scale = 1;
    TextStyle displayLarge, displayMedium, displaySmall, headlineMedium, headlineSmall;
    TextStyle bodyLarge, bodyMedium, bodySmall, labelLarge, labelSmall;

    // The role by its name ("displaySmall", ...); an unknown name gives body medium.
    Q_INVOKABLE tallyra::theme::TextStyle role(const QString &name) const;
    // The role's font, bold (the real Bold face) or regular: `font: AppTheme.textTheme.font("bodyLarge", true)`.
    Q_INVOKABLE QFont font(const QString &name, bool bold = false) const;
    // The role's line height in logical pixels.
    Q_INVOKABLE qreal lineHeight(const QString &name) const;

    bool operator==(const AppTextTheme &) const = default;
};

// The text theme for a window width in logical pixels: each role's base size times fontScale(width).
AppTextTheme getAppTextTheme(double width);

} // namespace tallyra::theme
