#pragma once

#include "app_text_theme.h"
#include "palette.h"

#include <QColor>
#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace tallyra {

// The application's one look, for QML: the palette under the product's names (AppTheme.accentGreen,
// AppTheme.cardSurface, ...), the text theme for the current window width, and the component settings
// the views share. The application root binds `windowWidth` to its own width on every build, which is
// how a change of width yields rescaled text (the dark theme mode of the app).
class AppTheme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    // The window width (logical pixels) the text theme follows; the application root keeps it current.
    Q_PROPERTY(qreal windowWidth READ windowWidth WRITE setWindowWidth NOTIFY windowWidthChanged)
    // The ten text roles for windowWidth: AppTheme.textTheme.displaySmall.font, .font("bodyLarge", true), ...
    Q_PROPERTY(tallyra::theme::AppTextTheme textTheme READ textTheme NOTIFY windowWidthChanged)
    // The one text family (weights 400 and 700 both shipped).
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)

    // Palette (see palette.h for the roles).
    Q_PROPERTY(QColor pageBackground READ pageBackground CONSTANT)
    Q_PROPERTY(QColor cardSurface READ cardSurface CONSTANT)
    Q_PROPERTY(QColor raisedSurface READ raisedSurface CONSTANT)
    Q_PROPERTY(QColor raisedHighlight READ raisedHighlight CONSTANT)
    Q_PROPERTY(QColor raisedGlow READ raisedGlow CONSTANT)
    Q_PROPERTY(QColor slate READ slate CONSTANT)
    Q_PROPERTY(QColor tealSurface READ tealSurface CONSTANT)
    Q_PROPERTY(QColor accentGreen READ accentGreen CONSTANT)
    Q_PROPERTY(QColor deepGreen READ deepGreen CONSTANT)
    Q_PROPERTY(QColor placeholderGreen READ placeholderGreen CONSTANT)
    Q_PROPERTY(QColor successGreen READ successGreen CONSTANT)
    Q_PROPERTY(QColor alertRed READ alertRed CONSTANT)
    Q_PROPERTY(QColor deepRed READ deepRed CONSTANT)
    Q_PROPERTY(QColor amber READ amber CONSTANT)
    Q_PROPERTY(QColor skyBlue READ skyBlue CONSTANT)
    Q_PROPERTY(QColor rosePink READ rosePink CONSTANT)
    Q_PROPERTY(QColor noteBlue READ noteBlue CONSTANT)
    Q_PROPERTY(QColor noteNavy READ noteNavy CONSTANT)
    Q_PROPERTY(QColor warningOrange READ warningOrange CONSTANT)
    Q_PROPERTY(QColor warningBrown READ warningBrown CONSTANT)
    Q_PROPERTY(QColor errorRed READ errorRed CONSTANT)
    Q_PROPERTY(QColor errorCrimson READ errorCrimson CONSTANT)
    Q_PROPERTY(QColor textWhite READ textWhite CONSTANT)
    Q_PROPERTY(QColor textGrey READ textGrey CONSTANT)
    Q_PROPERTY(QColor mutedGrey READ mutedGrey CONSTANT)
    // Material Design swatches: the 500 shades of green, red, yellow and blue, and grey 300.
    Q_PROPERTY(QColor materialGreen READ materialGreen CONSTANT)
    Q_PROPERTY(QColor materialRed READ materialRed CONSTANT)
    Q_PROPERTY(QColor materialYellow READ materialYellow CONSTANT)
    Q_PROPERTY(QColor materialBlue READ materialBlue CONSTANT)
    Q_PROPERTY(QColor materialGrey300 READ materialGrey300 CONSTANT)

    // Component settings of the theme.
    // The theme's card colour (what "card colour" means to screens); a plain AppCard itself is transparent.
    Q_PROPERTY(QColor cardColor READ cardSurface CONSTANT)
    // Corner radius of the theme's plain card (AppCard).
    Q_PROPERTY(qreal cardRadius READ cardRadius CONSTANT)
    // App-bar title size: fixed, not scaled with the window.
    Q_PROPERTY(qreal appBarTitleSize READ appBarTitleSize CONSTANT)
    // Size of icons where a component does not say (the platform's default icon size).
    Q_PROPERTY(qreal iconSize READ iconSize CONSTANT)

public:
    static AppTheme &instance();
    static AppTheme *create(QQmlEngine *, QJSEngine *);

    qreal windowWidth() const { return m_windowWidth; }
    void setWindowWidth(qreal width);
    theme::AppTextTheme textTheme() const { return m_textTheme; }
    QString fontFamily() const { return theme::fontFamily; }

    // The text theme for any width (the app itself follows windowWidth).
    Q_INVOKABLE tallyra::theme::AppTextTheme getAppTextTheme(qreal width) const;
    // The address of one of the app's assets under the path the product uses for it
    // ("assets/icons/KU.svg").
    Q_INVOKABLE static QUrl asset(const QString &path);

    static QColor pageBackground() { return QColor::fromRgba(palette::pageBackground); }
    static QColor cardSurface() { return QColor::fromRgba(palette::cardSurface); }
    static QColor raisedSurface() { return QColor::fromRgba(palette::raisedSurface); }
    static QColor raisedHighlight() { return QColor::fromRgba(palette::raisedHighlight); }
    static QColor raisedGlow() { return QColor::fromRgba(palette::raisedGlow); }
    static QColor slate() { return QColor::fromRgba(palette::slate); }
    static QColor tealSurface() { return QColor::fromRgba(palette::tealSurface); }
    static QColor accentGreen() { return QColor::fromRgba(palette::accentGreen); }
    static QColor deepGreen() { return QColor::fromRgba(palette::deepGreen); }
    static QColor placeholderGreen() { return QColor::fromRgba(palette::placeholderGreen); }
    static QColor successGreen() { return QColor::fromRgba(palette::successGreen); }
    static QColor alertRed() { return QColor::fromRgba(palette::alertRed); }
    static QColor deepRed() { return QColor::fromRgba(palette::deepRed); }
    static QColor amber() { return QColor::fromRgba(palette::amber); }
    static QColor skyBlue() { return QColor::fromRgba(palette::skyBlue); }
    static QColor rosePink() { return QColor::fromRgba(palette::rosePink); }
    static QColor noteBlue() { return QColor::fromRgba(palette::noteBlue); }
    static QColor noteNavy() { return QColor::fromRgba(palette::noteNavy); }
    static QColor warningOrange() { return QColor::fromRgba(palette::warningOrange); }
    static QColor warningBrown() { return QColor::fromRgba(palette::warningBrown); }
    static QColor errorRed() { return QColor::fromRgba(palette::errorRed); }
    static QColor errorCrimson() { return QColor::fromRgba(palette::errorCrimson); }
    static QColor textWhite() { return QColor::fromRgba(palette::textWhite); }
    static QColor textGrey() { return QColor::fromRgba(palette::textGrey); }
    static QColor mutedGrey() { return QColor::fromRgba(palette::mutedGrey); }
    static QColor materialGreen() { return QColor::fromRgba(palette::materialGreen); }
    static QColor materialRed() { return QColor::fromRgba(palette::materialRed); }
    static QColor materialYellow() { return QColor::fromRgba(palette::materialYellow); }
    static QColor materialBlue() { return QColor::fromRgba(palette::materialBlue); }
    static QColor materialGrey300() { return QColor::fromRgba(palette::materialGrey300); }
    static qreal cardRadius() { return 30; }
    static qreal appBarTitleSize() { return 28; }
    static qreal iconSize() { return 24; }

Q_SIGNALS:
    void windowWidthChanged();

private:
    AppTheme();
    qreal m_windowWidth = 360;
    theme::AppTextTheme m_textTheme;
};

} // namespace tallyra
