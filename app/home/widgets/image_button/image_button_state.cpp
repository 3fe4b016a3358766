#include "image_button_state.h"

#include "core/run_detached.h"
#include "main/navigator.h"
#include "state/link_opener.h"
#include "state/preference_keys.h"
#include "state/preferences_store.h"
#include "widgets/image_button/banner_redirect.h"

#include <QPointer>

namespace tallyra {

void ImageButtonState::press()
{
    if (m_redirectUrl.isEmpty())
        return;
    if (isWebLink(m_redirectUrl)) {
        link_opener::open(plugins(), m_redirectUrl);
        return;
    }
    runDetached(_handlePress(m_redirectUrl));
}

QCoro::Task<void> ImageButtonState::_handlePress(QString redirect)
{
    QPointer<ImageButtonState> self(this);
    const PreferencesStore store = co_await PreferencesStore::open(plugins());
    const StoredUser user{store.getString(prefs::hallTicketNumber).value_or(QString()),
                          store.getString(prefs::uid).value_or(QString()),
                          store.getBool(prefs::isStudent).value_or(false)};
    if (!self)
        co_return;
    if (const std::optional<Destination> screen = bannerDestination(redirect, user))
        navigator().push(*screen);
}

} // namespace tallyra
