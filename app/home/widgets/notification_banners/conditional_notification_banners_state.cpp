#include "conditional_notification_banners_state.h"

#include "core/run_detached.h"
#include "main/app_services.h"
#include "state/banner_cache.h"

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
    // The cache is held until its answer is in, even should the window's services go first.
    const std::shared_ptr<BannerCache> cache = services()->banners();
    const QList<Banner> banners = co_await cache->fetchBanners(services()->sharedBackend());
    if (!self)
        co_return;
    endLoading();
    m_banners = BannerCache::toVariantList(banners);
    Q_EMIT bannersChanged();
}

} // namespace tallyra
