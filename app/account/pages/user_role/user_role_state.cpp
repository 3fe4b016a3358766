#include "user_role_state.h"

#include "build_settings.h"
#include "main/navigator.h"

namespace tallyra {

void UserRoleState::chooseStudent()
{
    navigator().push(destination::userInfo1());
}

void UserRoleState::chooseOther()
{
    navigator().replace(destination::loginScreen(QString::fromUtf8(settings::demoHtno), QString(), false, false));
}

} // namespace tallyra
