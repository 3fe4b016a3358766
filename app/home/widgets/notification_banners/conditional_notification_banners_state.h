#pragma once

#include "main/screen_controller.h"

#include <QVariantList>

namespace tallyra {

// Asks the process's banner cache for the banners when the strip is built; until the answer comes, and
// when it holds none, the strip shows nothing.
class ConditionalNotificationBannersState : public tallyra::ScreenController {
    Q_OBJECT
    QML_ELEMENT
    // Each banner as {imageUrl, redirectUrl}.
    Q_PROPERTY(QVariantList banners READ banners NOTIFY bannersChanged)

public:
    using ScreenController::ScreenController;

    QVariantList banners() const { return m_banners; }

Q_SIGNALS:
    void bannersChanged();

protected:
    void start() override;

private:
    QCoro::Task<void> _fetchBanners();

    QVariantList m_banners;
};

} // namespace tallyra
