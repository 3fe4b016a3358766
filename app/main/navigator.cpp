/*
 * Keeps the list of open screen names and turns each navigation request into signals, without
 * touching a view itself. A page name passes through the route table and then an index of the
 * compiled-in QML files, and comes out as a URL or as the placeholder page. The list changes
 * before the signals go out, so a slot that reads it sees the new state.
 */
#include "navigator.h"

#include <QDirIterator>
#include <QGuiApplication>
#include <QQmlEngine>

namespace tallyra {

namespace {

const QString moduleRoot = QStringLiteral(":/qt/qml/Tallyra");

// Every view of the module by file name, found once in the compiled-in resources.
const QHash<QString, QString> &viewIndex()
{
    static const QHash<QString, QString> index = [] {
        QHash<QString, QString> views;
        QDirIterator it(moduleRoot, {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // Keyed without folder or suffix: "main/MyApp.qml" is found as "MyApp", and of two
            // files sharing a name the later one found wins.
            views.insert(QFileInfo(path).completeBaseName(), path);
        }
        return views;
    }();
    return index;
}

} // namespace

Navigator &Navigator::instance()
{
    static Navigator *navigator = new Navigator;
    return *navigator;
}

Navigator *Navigator::create(QQmlEngine *, QJSEngine *)
{
    Navigator *navigator = &instance();
    // By default the engine owns what create() returns and would delete an object that instance()
    // still hands out.
    QQmlEngine::setObjectOwnership(navigator, QQmlEngine::CppOwnership);
    return navigator;
}

QString Navigator::screenForRoute(const QString &routeOrScreen)
{
    static const QHash<QString, QString> routes{
        {QStringLiteral("/getStartedScreen"), QStringLiteral("GetStartedPage")},
        {QStringLiteral("/onBoradingScreen"), QStringLiteral("OnBoardingScreen")},
        {QStringLiteral("/userInfo1"), QStringLiteral("UserInfo1")},
        {QStringLiteral("/userRole"), QStringLiteral("UserRole")},
    };
    return routes.value(routeOrScreen, routeOrScreen);
}

QUrl Navigator::viewUrl(const QString &screen)
{
    const QString path = viewIndex().value(screen);
    // Index paths start with ":/", so the prefix makes "qrc:/qt/qml/Tallyra/...".
    return path.isEmpty() ? QUrl() : QUrl(QStringLiteral("qrc") + path);
}

void Navigator::navigate(const QString &page, const QVariantMap &properties, Mode mode)
{
    const QString screen = screenForRoute(page);
    QUrl url = viewUrl(screen);
    QVariantMap props = properties;
    if (url.isEmpty()) {
        url = viewUrl(QStringLiteral("RoutePlaceholderPage"));
        // The caller's properties belong to the missing view, so the placeholder gets only the
        // name as it was asked for.
        props = {{QStringLiteral("routeName"), page}};
    }
    switch (mode) {
    case Mode::Push:
        m_pages.append(screen);
        break;
    case Mode::Replace:
        // On an empty list a replace acts as a push.
        if (!m_pages.isEmpty())
            m_pages.removeLast();
        m_pages.append(screen);
        break;
    case Mode::ReplaceAll:
        m_pages = {screen};
        break;
    }
    Q_EMIT navigationRequested(url, props, mode);
    Q_EMIT pagesChanged();
}

void Navigator::push(const QString &page, const QVariantMap &properties)
{
    navigate(page, properties, Mode::Push);
}

void Navigator::pushReplacement(const QString &page, const QVariantMap &properties)
{
    navigate(page, properties, Mode::Replace);
}

void Navigator::pushAndRemoveAll(const QString &page, const QVariantMap &properties)
{
    navigate(page, properties, Mode::ReplaceAll);
}

void Navigator::pop()
{
    // The root page stays: popping it would leave no current page.
    if (m_pages.size() <= 1)
        return;
    m_pages.removeLast();
    Q_EMIT popRequested();
    Q_EMIT pagesChanged();
}

void Navigator::back()
{
    if (m_pages.size() > 1)
        pop();
    else
        QGuiApplication::quit();
}

} // namespace tallyra
