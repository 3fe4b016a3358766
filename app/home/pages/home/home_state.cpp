#include "home_state.h"

#include "core/logging.h"
#include "core/run_detached.h"
#include "main/app_services.h"
#include "main/navigator.h"
#include "main/notice_queue.h"
#include "pages/home/profile_lines.h"
#include "pages/home/share_sheet.h"
#include "pages/home/sign_out.h"
#include "state/usage_logging.h"

#include <QDebug>
#include <QPointer>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace tallyra {

namespace {

struct Tile {
    QString label;
    QString feature;
    QString event;
    QString featureValue;
    std::function<Destination(const QString &htno, const QString &uid, bool isStudent)> open;
};

template <Destination (*open)(const QString &)>
Destination byNumber(const QString &htno, const QString &, bool)
{
    return open(htno);
}

const QList<Tile> &tiles()
{
    using namespace usage;
    static const QList<Tile> table{
        {u"SGPA Calculator"_s, feature::sgpaCalculator, event::qaFeatures, u"SGPA Calculator"_s,
         byNumber<destination::sgpaCalculator>},
        {u"CGPA Calculator"_s, feature::cgpaCalculator, event::qaFeatures, u"CGPA Calculator"_s,
         byNumber<destination::cgpaCalculator>},
        {u"Search Results"_s, feature::searchResults, event::qaFeatures, u"Search Results"_s,
         [](const QString &htno, const QString &uid, bool isStudent) {
             return destination::searchStudentScreen(isStudent, htno, uid);
         }},
        {u"Colleges"_s, feature::collegeRanking, event::advFeatures, u"College Ranking"_s,
         byNumber<destination::collegeRanking>},
        {u"Departments"_s, feature::departmentRanking, event::advFeatures, u"Department Ranking"_s,
         byNumber<destination::departmentRanking>},
        {u"Students"_s, feature::studentRanking, event::advFeatures, u"Student Ranking"_s,
         byNumber<destination::studentRanking>},
        {u"Semesters"_s, feature::semesterAnalytics, event::advFeatures, u"Semester Analytics"_s,
         byNumber<destination::semesterAnalytics>},
        {u"Subjects"_s, feature::subjectAnalytics, event::advFeatures, u"Subject Analytics"_s,
         byNumber<destination::subjectAnalytics>},
        {u"Gender Ratio"_s, feature::genderRatio, event::advFeatures, u"Gender Ratio"_s,
         byNumber<destination::studentBody>},
    };
    return table;
}

void logMenuEvent(PluginRegistry &plugins, const QString &value)
{
    usage::logAnalyticsEvent(plugins, usage::event::menuButtons, usage::event::featureParameter, value);
}

} // namespace

void HomeState::openTile(const QString &label)
{
    for (const Tile &tile : tiles()) {
        if (tile.label != label)
            continue;
        _logFeatureUsage(tile.feature);
        usage::logAnalyticsEvent(plugins(), tile.event, usage::event::featureParameter, tile.featureValue);
        navigator().push(tile.open(m_hallTicketNumber, m_uid, m_isStudent));
        return;
    }
    qCWarning(logging::screens).noquote() << u"No tile called \"%1\""_s.arg(label);
    Q_ASSERT_X(false, "HomeState", "a tile of the view is missing from the table");
}

void HomeState::shareWithFriends()
{
    _logFeatureUsage(usage::feature::share);
    logMenuEvent(plugins(), u"Share"_s);
    runDetached(_share());
}

QCoro::Task<void> HomeState::_share()
{
    QPointer<HomeState> self(this);
    const share_sheet::Outcome outcome = co_await share_sheet::share(plugins());
    // Without a share sheet nothing would show that anything happened: say where the invitation went.
    if (self && outcome == share_sheet::Outcome::Copied)
        notices().showNotice(NoticeQueue::Information, u"Copied!"_s,
                             u"The invitation is on your clipboard, ready to paste; its picture is in the folder "
                             u"just opened."_s,
                             4000);
}

void HomeState::openDevelopers()
{
    _logFeatureUsage(usage::feature::developers);
    logMenuEvent(plugins(), u"Who build it"_s);
    navigator().push(destination::developer());
}

void HomeState::openAbout()
{
    _logFeatureUsage(usage::feature::about);
    logMenuEvent(plugins(), u"About"_s);
    navigator().push(destination::about());
}

void HomeState::logoutPressed()
{
    logMenuEvent(plugins(), u"Log outs"_s);
}

void HomeState::logout()
{
    if (m_signingOut)
        return;
    _logFeatureUsage(usage::feature::logout);
    runDetached(_logout());
}

QString HomeState::yearLine() const
{
    return profile_lines::yearLine(m_activeYear, m_activeSemester);
}

QString HomeState::batchLine() const
{
    return profile_lines::batchLine(m_department, m_hallTicketNumber);
}

void HomeState::_logFeatureUsage(const QString &feature)
{
    logFeatureUsage(m_hallTicketNumber, m_uid, m_isStudent, feature);
}

QCoro::Task<void> HomeState::_logout()
{
    QPointer<HomeState> self(this);
    m_signingOut = true;
    Q_EMIT signingOutChanged();
    const bool complete = co_await signOutEverywhere(services()->sharedBackend(), plugins());
    if (!self)
        co_return;
    m_signingOut = false;
    Q_EMIT signingOutChanged();
    navigator().replace(destination::onBoardingScreen());
    if (!complete)
        notices().showNotice(
            NoticeQueue::Warning, u"Signed out"_s,
            u"Your session on this computer has ended, but not every step of the sign-out went through."_s, 5000);
}

} // namespace tallyra
