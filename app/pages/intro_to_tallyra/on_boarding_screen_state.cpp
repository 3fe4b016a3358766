/*
 * Leaves the introduction for "/userRole", replacing the current page so that back skips it.
 */
#include "on_boarding_screen_state.h"

#include "main/navigator.h"

using namespace Qt::Literals::StringLiterals;

namespace tallyra {

void OnBoardingScreenState::done()
{
    Navigator::instance().pushReplacement(u"/userRole"_s);
}

} // namespace tallyra
