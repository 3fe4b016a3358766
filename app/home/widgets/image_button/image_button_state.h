#pragma once

#include "main/screen_controller.h"

#include <QString>

namespace tallyra {

// One banner's press: a web link goes to the browser, a screen name opens that screen with the user's
// stored values, anything else does nothing. Banner presses are not counted.
class ImageButtonState : public tallyra::ScreenController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString redirectUrl MEMBER m_redirectUrl NOTIFY redirectUrlChanged)

public:
    using ScreenController::ScreenController;

    Q_INVOKABLE void press();

Q_SIGNALS:
    void redirectUrlChanged();

private:
    QCoro::Task<void> _handlePress(QString redirect);

    QString m_redirectUrl;
};

} // namespace tallyra
