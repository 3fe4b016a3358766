#pragma once

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace tallyra {

// The app's navigation: a stack of pages shown by the StackView of MyApp. Pages are named by their
// screen name ("LoginScreen") or by one of the four route names ("/userRole"). A screen whose view is
// not built yet opens a plain page naming it. Controllers and views both navigate through here.
class Navigator : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QStringList pages READ pages NOTIFY pagesChanged)
    Q_PROPERTY(QString currentPage READ currentPage NOTIFY pagesChanged)

public:
    enum class Mode { Push, Replace, ReplaceAll };
    Q_ENUM(Mode)

    static Navigator &instance();
    static Navigator *create(QQmlEngine *, QJSEngine *);

    // Screen name of a route name, or the name itself when it is not a route.
    static QString screenForRoute(const QString &routeOrScreen);
    // The view of a screen inside the app's QML module, or an empty URL when it does not exist (yet).
    static QUrl viewUrl(const QString &screen);

    Q_INVOKABLE void push(const QString &page, const QVariantMap &properties = {});
    Q_INVOKABLE void pushReplacement(const QString &page, const QVariantMap &properties = {});
    // Replaces the whole stack by one page.
    Q_INVOKABLE void pushAndRemoveAll(const QString &page, const QVariantMap &properties = {});
    Q_INVOKABLE void pop();
    // The back action: closes the top page, or the application when the top page is a root.
    Q_INVOKABLE void back();

    QStringList pages() const { return m_pages; }
    QString currentPage() const { return m_pages.isEmpty() ? QString() : m_pages.last(); }

Q_SIGNALS:
    // The StackView performs these; a missing view arrives as the placeholder page with its name.
    void navigationRequested(const QUrl &url, const QVariantMap &properties, tallyra::Navigator::Mode mode);
    void popRequested();
    void pagesChanged();

private:
    // Not default-constructible, so the QML engine takes the one instance from create() (Qt 6.4 prefers a
    // public default constructor over the factory and would build a second navigator).
    Navigator() = default;
    void navigate(const QString &page, const QVariantMap &properties, Mode mode);
    QStringList m_pages;
};

} // namespace tallyra
