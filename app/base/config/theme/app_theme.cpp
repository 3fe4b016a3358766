#include "app_theme.h"

#include <QQmlEngine>

namespace tallyra {

AppTheme::AppTheme() : m_textTheme(theme::getAppTextTheme(m_windowWidth))
{
    // Views may be created without the entry point (tests, tools): the faces must be there all the same.
    theme::installAppFonts();
}

AppTheme &AppTheme::instance()
{
    // One for the process, like the fonts it scales: the app shows one window, and views created outside
    // it (tests, tools) read the same theme.
    static AppTheme *theme = new AppTheme;
    return *theme;
}

AppTheme *AppTheme::create(QQmlEngine *, QJSEngine *)
{
    AppTheme *theme = &instance();
    QQmlEngine::setObjectOwnership(theme, QQmlEngine::CppOwnership);
    return theme;
}

void AppTheme::setWindowWidth(qreal width)
{
    if (qFuzzyCompare(width, m_windowWidth) || width <= 0)
        return;
    m_windowWidth = width;
    m_textTheme = theme::getAppTextTheme(width);
    Q_EMIT windowWidthChanged();
}

theme::AppTextTheme AppTheme::getAppTextTheme(qreal width) const
{
    return theme::getAppTextTheme(width);
}

QUrl AppTheme::asset(const QString &path)
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Tallyra/") + path);
}

} // namespace tallyra
