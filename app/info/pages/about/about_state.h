#pragma once

#include "main/screen_controller.h"

namespace tallyra {

// The about page's way out: the introduction pager, the two policy pages, the web site and the
// social-media profile.
class AboutState : public tallyra::ScreenController {
    Q_OBJECT
    QML_ELEMENT

public:
    using ScreenController::ScreenController;

    Q_INVOKABLE void openIntroduction();
    Q_INVOKABLE void openPrivacyPolicy();
    Q_INVOKABLE void openTermsAndConditions();
    Q_INVOKABLE void openWebsite() const;
    Q_INVOKABLE void openInstagram() const;
};

} // namespace tallyra
