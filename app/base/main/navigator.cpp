#include "navigator.h"

#include "core/logging.h"
#include "main/app_services.h"

#include <QDebug>
#include <QDirIterator>
#include <QGuiApplication>
#include <QHash>
#include <QQmlEngine>

using namespace Qt::Literals::StringLiterals;

namespace tallyra {

namespace {

const QString moduleRoot = u":/qt/qml/Tallyra"_s;

// Every view of every module by file name, found once in the compiled-in resources. A view's name is unique
// across the modules; a second file of one name is reported and never replaces the first.
const QHash<QString, QString> &viewIndex()
{
    static const QHash<QString, QString> index = [] {
        QHash<QString, QString> views;
        QDirIterator it(moduleRoot, {u"*.qml"_s}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString name = QFileInfo(path).completeBaseName();
            if (views.contains(name)) {
                qCCritical(logging::navigation).noquote()
                    << "Two views are named" << name << ":" << views.value(name) << "and" << path;
                continue;
            }
            views.insert(name, path);
        }
        return views;
    }();
    return index;
}

const QHash<QString, QString> &routes()
{
    static const QHash<QString, QString> table{
        {u"/getStartedScreen"_s, u"GetStartedPage"_s},
        {u"/onBoradingScreen"_s, u"OnBoardingScreen"_s},
        {u"/userInfo1"_s, u"UserInfo1"_s},
        {u"/userRole"_s, u"UserRole"_s},
    };
    return table;
}

Destination screen(const QString &name, QVariantMap inputs = {})
{
    return Destination{name, std::move(inputs)};
}

} // namespace

namespace destination {

Destination splashScreen()
{
    return screen(u"SplashScreen"_s);
}
Destination onBoardingScreen()
{
    return screen(u"OnBoardingScreen"_s);
}
Destination getStartedPage()
{
    return screen(u"GetStartedPage"_s);
}
Destination userRole()
{
    return screen(u"UserRole"_s);
}
Destination userInfo1()
{
    return screen(u"UserInfo1"_s);
}

Destination userInfo2(const QString &prefix)
{
    return screen(u"UserInfo2"_s, {{u"prefix"_s, prefix}});
}

Destination invalidHtnoPage(const QString &hallTicketNumber)
{
    return screen(u"InvalidHtnoPage"_s, {{u"hallTicketNumber"_s, hallTicketNumber}});
}

Destination loginScreen(const QString &hallTicketNumber, const QString &name, bool showHallTicket, bool isStudent)
{
    return screen(u"LoginScreen"_s, {{u"hallTicketNumber"_s, hallTicketNumber},
                                     {u"name"_s, name},
                                     {u"showHallTicket"_s, showHallTicket},
                                     {u"isStudent"_s, isStudent}});
}

Destination studentMainScreen(const QString &hallTicketNumber, const QString &name)
{
    return screen(u"StudentMainScreen"_s, {{u"hallTicketNumber"_s, hallTicketNumber}, {u"name"_s, name}});
}

Destination otherMainScreen()
{
    return screen(u"OtherMainScreen"_s);
}
Destination introToTallyra()
{
    return screen(u"IntroToTallyra"_s);
}

Destination semesters(const JsonValue &semester, const JsonValue &record)
{
    return screen(u"Semesters"_s,
                  {{u"semester"_s, QVariant::fromValue(semester)}, {u"record"_s, QVariant::fromValue(record)}});
}

Destination subjects(const JsonValue &stats, const QString &name, const QString &code, const QString &credits)
{
    return screen(u"Subjects"_s, {{u"stats"_s, QVariant::fromValue(stats)},
                                  {u"subjectName"_s, name},
                                  {u"subjectCode"_s, code},
                                  {u"credits"_s, credits}});
}

Destination ranks(const QVariantMap &ranks)
{
    return screen(u"Ranks"_s, {{u"ranks"_s, ranks}});
}

Destination sgpaCalculator(const QString &hallTicketNumber)
{
    return screen(u"SgpaCalculator"_s, {{u"hallTicketNumber"_s, hallTicketNumber}});
}

Destination cgpaCalculator(const QString &hallTicketNumber)
{
    return screen(u"CgpaCalculator"_s, {{u"hallTicketNumber"_s, hallTicketNumber}});
}

Destination searchStudentScreen(bool isStudent, const QString &hallTicketNumber, const QString &uid)
{
    return screen(u"SearchStudentScreen"_s,
                  {{u"isStudent"_s, isStudent}, {u"hallTicketNumber"_s, hallTicketNumber}, {u"uid"_s, uid}});
}

Destination compareStudents(bool isStudent, const QString &hallTicketNumber, const QString &uid,
                            const QString &firstNumber)
{
    return screen(u"CompareStudents"_s, {{u"isStudent"_s, isStudent},
                                         {u"hallTicketNumber"_s, hallTicketNumber},
                                         {u"uid"_s, uid},
                                         {u"firstNumber"_s, firstNumber}});
}

Destination collegeRanking(const QString &hallTicketNumber)
{
    return screen(u"CollegeRanking"_s, {{u"hallTicketNumber"_s, hallTicketNumber}});
}

Destination departmentRanking(const QString &hallTicketNumber)
{
    return screen(u"DepartmentRanking"_s, {{u"hallTicketNumber"_s, hallTicketNumber}});
}

Destination studentRanking(const QString &hallTicketNumber)
{
    return screen(u"StudentRanking"_s, {{u"hallTicketNumber"_s, hallTicketNumber}});
}

Destination semesterAnalytics(const QString &hallTicketNumber)
{
    return screen(u"SemesterAnalytics"_s, {{u"hallTicketNumber"_s, hallTicketNumber}});
}

Destination subjectAnalytics(const QString &hallTicketNumber)
{
    return screen(u"SubjectAnalytics"_s, {{u"hallTicketNumber"_s, hallTicketNumber}});
}

Destination studentBody(const QString &hallTicketNumber)
{
    return screen(u"StudentBody"_s, {{u"hallTicketNumber"_s, hallTicketNumber}});
}

Destination developer()
{
    return screen(u"Developer"_s);
}
Destination about()
{
    return screen(u"About"_s);
}
Destination privacyPolicy()
{
    return screen(u"PrivacyPolicy"_s);
}
Destination termsAndConditions()
{
    return screen(u"TermsAndConditions"_s);
}

} // namespace destination

Navigator::Navigator(QObject *parent) : QObject(parent) {}

Navigator *Navigator::create(QQmlEngine *engine, QJSEngine *)
{
    Navigator *navigator = &AppServices::of(*engine).navigator();
    QQmlEngine::setObjectOwnership(navigator, QQmlEngine::CppOwnership);
    return navigator;
}

QString Navigator::screenForRoute(const QString &route)
{
    return routes().value(route);
}

QUrl Navigator::viewUrl(const QString &screen)
{
    const QString path = viewIndex().value(screen);
    return path.isEmpty() ? QUrl() : QUrl(u"qrc"_s + path);
}

void Navigator::navigate(const Destination &destination, Mode mode)
{
    QUrl url = viewUrl(destination.screen);
    QVariantMap properties = destination.inputs;
    if (url.isEmpty()) {
        qCWarning(logging::navigation).noquote()
            << u"No screen called \"%1\": navigation ignored"_s.arg(destination.screen);
        Q_ASSERT_X(false, "Navigator", "a destination names a screen that does not exist");
        return;
    }
    switch (mode) {
    case Mode::Push:
        m_pages.append(destination.screen);
        break;
    case Mode::Replace:
        if (!m_pages.isEmpty())
            m_pages.removeLast();
        m_pages.append(destination.screen);
        break;
    case Mode::ReplaceAll:
        m_pages = {destination.screen};
        break;
    }
    Q_EMIT navigationRequested(url, properties, mode);
    Q_EMIT pagesChanged();
}

void Navigator::push(const Destination &destination)
{
    navigate(destination, Mode::Push);
}

void Navigator::replace(const Destination &destination)
{
    navigate(destination, Mode::Replace);
}

void Navigator::replaceAll(const Destination &destination)
{
    navigate(destination, Mode::ReplaceAll);
}

void Navigator::start()
{
    replaceAll(destination::splashScreen());
}

void Navigator::pushRoute(const QString &route)
{
    const QString screen = screenForRoute(route);
    if (screen.isEmpty()) {
        qCWarning(logging::navigation).noquote() << u"No route called \"%1\": navigation ignored"_s.arg(route);
        Q_ASSERT_X(false, "Navigator", "a view names a route that does not exist");
        return;
    }
    push(Destination{screen, {}});
}

void Navigator::pop()
{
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
