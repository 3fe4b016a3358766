#include "splash_screen_state.h"

#include "backend/app_backend.h"
#include "core/run_detached.h"
#include "main/after_first_frame.h"
#include "main/navigator.h"
#include "main/session_dispatch.h"
#include "state/analytics.h"
#include "state/preference_keys.h"
#include "state/preferences_store.h"
#include "state/usage_logging.h"

#include <QPointer>
#include <QQuickItem>

namespace tallyra {

void SplashScreenState::start()
{
    analytics::setCollectionEnabled(plugins(), true);
    if (QQuickItem *item = view())
        runAfterFirstFrame(item, this, [this] { runDetached(_checkUserSession()); });
}

QCoro::Task<void> SplashScreenState::_checkUserSession()
{
    QPointer<SplashScreenState> self(this);
    if (!backend().hasSession()) {
        navigator().replace(destination::onBoardingScreen());
        co_return;
    }
    const PreferencesStore store = co_await PreferencesStore::open(plugins());
    if (!self)
        co_return;
    const StoredEnrolment enrolment{store.getString(prefs::hallTicketNumber), store.getString(prefs::name),
                                    store.getBool(prefs::isStudent)};
    const StartDestination destination = decideStartDestination(true, enrolment);
    if (destination.logsLaunch())
        logFeatureUsage(*enrolment.hallTicketNumber, store.getString(prefs::uid).value_or(QString()),
                        *enrolment.isStudent, usage::feature::appLaunch);
    switch (destination.kind) {
    case StartDestination::Onboarding:
        navigator().replace(destination::onBoardingScreen());
        break;
    case StartDestination::StudentMain:
        navigator().replace(destination::studentMainScreen(*enrolment.hallTicketNumber, *enrolment.name));
        break;
    case StartDestination::OtherMain:
        navigator().replace(destination::otherMainScreen());
        break;
    }
}

} // namespace tallyra
