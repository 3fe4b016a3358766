#pragma once

#include "main/navigator.h"

#include <QString>

#include <optional>

namespace tallyra {

// Who the app believes the user is, as the preferences store keeps it.
struct StoredUser {
    QString hallTicketNumber;
    QString uid;
    bool isStudent = false;
};

// Whether a banner's redirect value leaves the app for the browser.
bool isWebLink(const QString &redirect);

// The screen a banner names, opened with the stored user's values; none for a name outside the banners'
// vocabulary.
std::optional<Destination> bannerDestination(const QString &redirect, const StoredUser &user);

} // namespace tallyra
