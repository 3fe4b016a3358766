#include "user_role_state.h"

#include "build_settings.h"
#include "main/navigator.h"

using namespace Qt::Literals::StringLiterals;

namespace tallyra {

void UserRoleState::chooseStudent()
{
    Navigator::instance().push(u"/userInfo1"_s);
}

void UserRoleState::chooseOther()
{
    Navigator::instance().pushReplacement(u"LoginScreen"_s,
                                          {{u"hallTicketNumber"_s, QString::fromUtf8(settings::demoHtno)},
                                           {u"name"_s, QString()},
                                           {u"showHallTicket"_s, false},
                                           {u"isStudent"_s, false}});
}

} // namespace tallyra
