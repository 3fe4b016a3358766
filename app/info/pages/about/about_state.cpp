#include "about_state.h"

#include "build_settings.h"
#include "main/navigator.h"
#include "state/link_opener.h"

namespace tallyra {

void AboutState::openIntroduction()
{
    navigator().push(destination::introToTallyra());
}

void AboutState::openPrivacyPolicy()
{
    navigator().push(destination::privacyPolicy());
}

void AboutState::openTermsAndConditions()
{
    navigator().push(destination::termsAndConditions());
}

void AboutState::openWebsite() const
{
    link_opener::open(plugins(), QString::fromUtf8(settings::websiteUrl));
}

void AboutState::openInstagram() const
{
    link_opener::open(plugins(), QString::fromUtf8(settings::instagramUrl));
}

} // namespace tallyra
