#pragma once

#include "main/screen_controller.h"

namespace tallyra {

// The role page: a student goes on to enrolment; anybody else straight to the login screen under the
// demo hall ticket number.
class UserRoleState : public tallyra::ScreenController {
    Q_OBJECT
    QML_ELEMENT

public:
    using ScreenController::ScreenController;

    // "Student": the first enrolment page on top.
    Q_INVOKABLE void chooseStudent();
    // "Other": the login screen in place of this page, as a user who is not a student.
    Q_INVOKABLE void chooseOther();
};

} // namespace tallyra
