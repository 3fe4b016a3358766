/*
 * Chooses the page that replaces the splash. Without a session it goes straight to onboarding and
 * does not open the preferences; with one, the stored enrolment decides between onboarding, the
 * student screen and the other main screen. The launch count is started before navigating and runs
 * on by itself.
 */
#include "splash_screen_state.h"

#include "main/after_first_frame.h"
#include "main/app_backend.h"
#include "main/navigator.h"
#include "main/session_dispatch.h"
#include "state/analytics.h"
#include "state/preference_keys.h"
#include "state/preferences_store.h"

#include <QDebug>

using namespace Qt::Literals::StringLiterals;

namespace tallyra {

void SplashScreenState::initState(QQuickItem *view)
{
    analytics::setCollectionEnabled(true);
    // A null view leaves the flag unset, so a later call with a real view can still schedule the
    // check.
    if (m_checkScheduled || !view)
        return;
    m_checkScheduled = true;
    runAfterFirstFrame(view, this, [this] { _checkUserSession(); });
}

QCoro::Task<void> SplashScreenState::_checkUserSession()
{
    // The screen may be destroyed while the preferences open; the guard is tested before anything
    // else of this object is used.
    QPointer<SplashScreenState> self(this);
    Navigator &navigator = Navigator::instance();
    if (!AppBackend::current().hasSession()) {
        navigator.pushReplacement(u"/onBoradingScreen"_s);
        co_return;
    }
    const PreferencesStore store = co_await PreferencesStore::open();
    if (!self)
        co_return;
    const StoredEnrolment enrolment{store.getString(prefs::hallTicketNumber), store.getString(prefs::name),
                                    store.getBool(prefs::isStudent)};
    const StartDestination destination = decideStartDestination(true, enrolment);
    // The dereferences rely on logsLaunch() being true only when both the number and the student
    // flag are stored.
    if (destination.logsLaunch())
        _logFeatureUsage(*enrolment.hallTicketNumber, store.getString(prefs::uid).value_or(QString()),
                         *enrolment.isStudent);
    switch (destination.kind) {
    case StartDestination::Onboarding:
        navigator.pushReplacement(u"/onBoradingScreen"_s);
        break;
    case StartDestination::StudentMain:
        navigator.pushReplacement(u"StudentMainScreen"_s,
                                  {{u"hallTicketNumber"_s, *enrolment.hallTicketNumber},
                                   {u"name"_s, *enrolment.name}});
        break;
    case StartDestination::OtherMain:
        navigator.pushReplacement(u"OtherMainScreen"_s);
        break;
    }
}

// The lambda captures nothing: its coroutine outlives the lambda object, while parameters are kept
// in the coroutine's own frame.
void SplashScreenState::_logFeatureUsage(QString htno, QString uid, bool isStudent)
{
    // Started and left running: the navigation that follows never waits for the count.
    [](QString htno, QString uid, bool isStudent) -> QCoro::Task<void> {
        try {
            co_await AppBackend::current().incrementFeatureUsage(htno, uid, isStudent, u"app_launch"_s);
        } catch (const std::exception &error) {
            qDebug().noquote() << "Error logging feature usage: " + QString::fromUtf8(error.what());
        }
    }(std::move(htno), std::move(uid), isStudent);
}

} // namespace tallyra
