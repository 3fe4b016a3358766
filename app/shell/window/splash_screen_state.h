#pragma once

#include "main/screen_controller.h"

namespace tallyra {

// The splash screen's state: switches analytics collection on and, right after the first frame is
// drawn, decides from the session and the stored enrolment where the app starts.
class SplashScreenState : public tallyra::ScreenController {
    Q_OBJECT
    QML_ELEMENT

public:
    using ScreenController::ScreenController;

protected:
    void start() override;

private:
    QCoro::Task<void> _checkUserSession();
};

} // namespace tallyra
