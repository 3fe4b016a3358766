#include "on_boarding_screen_state.h"

#include "main/navigator.h"

namespace tallyra {

void OnBoardingScreenState::done()
{
    navigator().replace(destination::userRole());
}

} // namespace tallyra
