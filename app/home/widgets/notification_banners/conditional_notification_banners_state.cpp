#include "conditional_notification_banners_state.h"

#include "core/run_detached.h"
#include "main/app_services.h"
#include "widgets/notification_banners/banner_cache.h"

#include <QPointer>

namespace tallyra {

void ConditionalNotificationBannersState::start()
{
    runDetached(_fetchBanners());
}

QCoro::Task<void> ConditionalNotificationBannersState::_fetchBanners()
{
    QPointer<ConditionalNotificationBannersState> self(this);
    beginLoading();
    const QList<Banner> banners = co_await BannerCache::instance().fetchBanners(services()->sharedBackend());
    if (!self)
        co_return;
    endLoading();
    m_banners = BannerCache::toVariantList(banners);
    Q_EMIT bannersChanged();
}

} // namespace tallyra
