#pragma once

#include "core/json_value.h"

#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace tallyra {

// A screen to open with its inputs. Built only by the functions of `destination` below, so that every
// screen's name and inputs are spelled in one place and checked by the compiler.
struct Destination {
    QString screen;
    QVariantMap inputs;
};

namespace destination {
Destination splashScreen();
Destination onBoardingScreen();
Destination getStartedPage();
Destination userRole();
Destination userInfo1();
Destination userInfo2(const QString &prefix);
Destination invalidHtnoPage(const QString &hallTicketNumber);
Destination loginScreen(const QString &hallTicketNumber, const QString &name, bool showHallTicket, bool isStudent);
Destination studentMainScreen(const QString &hallTicketNumber, const QString &name);
Destination otherMainScreen();
Destination introToTallyra();
Destination semesters(const JsonValue &semester, const JsonValue &record);
Destination subjects(const JsonValue &stats, const QString &name, const QString &code, const QString &credits);
Destination ranks(const QVariantMap &ranks);
Destination sgpaCalculator(const QString &hallTicketNumber);
Destination cgpaCalculator(const QString &hallTicketNumber);
Destination searchStudentScreen(bool isStudent, const QString &hallTicketNumber, const QString &uid);
// `firstNumber` is the student compared; the screen asks for the other. The rest is for the usage counter.
Destination compareStudents(bool isStudent, const QString &hallTicketNumber, const QString &uid,
                            const QString &firstNumber);
Destination collegeRanking(const QString &hallTicketNumber);
Destination departmentRanking(const QString &hallTicketNumber);
Destination studentRanking(const QString &hallTicketNumber);
Destination semesterAnalytics(const QString &hallTicketNumber);
Destination subjectAnalytics(const QString &hallTicketNumber);
Destination studentBody(const QString &hallTicketNumber);
Destination developer();
Destination about();
Destination privacyPolicy();
Destination termsAndConditions();
} // namespace destination

// The app's navigation: a stack of screens shown by the StackView of MyApp. Controllers open screens
// through typed destinations; views open the four named routes ("/userRole", …) by name. A name that is
// no screen at all is a programming error: debug builds stop, release builds log it and stay where they
// are.
class Navigator : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QStringList pages READ pages NOTIFY pagesChanged)
    Q_PROPERTY(QString currentPage READ currentPage NOTIFY pagesChanged)

public:
    enum class Mode { Push, Replace, ReplaceAll };
    Q_ENUM(Mode)

    // Not default-constructible, so that QML takes the services' navigator from create() (Qt 6.4 prefers
    // a public default constructor over the factory and would build a second one).
    explicit Navigator(QObject *parent);
    // The navigator of the engine's services.
    static Navigator *create(QQmlEngine *engine, QJSEngine *);

    // The screen of a route name ("/userRole" → "UserRole"), or empty when it is none.
    static QString screenForRoute(const QString &route);
    // The view of a screen, or an empty URL when it has none.
    static QUrl viewUrl(const QString &screen);

    void push(const Destination &destination);
    // In place of the top screen.
    void replace(const Destination &destination);
    // In place of the whole stack.
    void replaceAll(const Destination &destination);

    // The app's first screen, in place of anything shown.
    Q_INVOKABLE void start();
    // One of the four named routes, on top.
    Q_INVOKABLE void pushRoute(const QString &route);
    Q_INVOKABLE void pop();
    // The back action: closes the top page, or the application when the top page is a root.
    Q_INVOKABLE void back();

    QStringList pages() const { return m_pages; }
    QString currentPage() const { return m_pages.isEmpty() ? QString() : m_pages.last(); }

Q_SIGNALS:
    // The StackView performs these.
    void navigationRequested(const QUrl &url, const QVariantMap &properties, tallyra::Navigator::Mode mode);
    void popRequested();
    void pagesChanged();

private:
    void navigate(const Destination &destination, Mode mode);
    QStringList m_pages;
};

} // namespace tallyra
