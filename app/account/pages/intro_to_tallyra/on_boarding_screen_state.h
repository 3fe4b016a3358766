#pragma once

#include "intro_pager_state.h"

namespace tallyra {

// The onboarding pager a first-time user (or one who just signed out) starts on; "Done" hands over to
// role selection, which takes the pager's place.
class OnBoardingScreenState : public tallyra::IntroPagerState {
    Q_OBJECT
    QML_ELEMENT

public:
    using IntroPagerState::IntroPagerState;

protected:
    void done() override;
};

} // namespace tallyra
