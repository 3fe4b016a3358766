#include "banner_cache.h"

#include "backend/app_backend.h"
#include "backend/rpc_catalogue.h"
#include "core/display_text.h"
#include "core/json_value.h"
#include "core/logging.h"

#include <QDebug>
#include <QVariantMap>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace tallyra {

namespace {

constexpr qint64 secondsPerHour = 3600;
constexpr qint64 keptForHours = 24;

[[noreturn]] void wrongShape(const JsonValue &value)
{
    throw std::runtime_error(unexpectedResponseFormat(value).toStdString());
}

// A text field of a banner: absent or null reads as empty.
QString text(const JsonValue &banner, const char *key)
{
    const JsonValue value = banner.value(key);
    if (value.isNull())
        return {};
    if (!value.isString())
        wrongShape(banner);
    return value.toString();
}

} // namespace

BannerCache::BannerCache(Clock clock) : m_clock(std::move(clock)) {}

std::optional<QList<Banner>> BannerCache::decode(const JsonValue &answer)
{
    if (!answer.isObject())
        wrongShape(answer);
    const JsonValue list = answer.value("banners");
    if (list.isNull())
        return std::nullopt;
    if (!list.isArray())
        wrongShape(answer);
    QList<Banner> banners;
    banners.reserve(list.size());
    for (const JsonValue banner : list) {
        if (!banner.isObject())
            wrongShape(banner);
        banners.append(Banner{text(banner, "image_url"), text(banner, "redirect_url")});
    }
    return banners;
}

QCoro::Task<QList<Banner>> BannerCache::fetchBanners(std::shared_ptr<AppBackend> backend)
{
    if (m_banners && m_fetchTime.secsTo(m_clock()) / secondsPerHour < keptForHours) {
        // Returned through a const reference: QCoro moves from a non-const lvalue handed to co_return, which
        // would empty the kept list.
        const QList<Banner> &kept = *m_banners;
        co_return kept;
    }
    try {
        const JsonValue answer = co_await backend->rpc(rpc::get_active_banners());
        std::optional<QList<Banner>> banners = decode(answer);
        if (!banners)
            co_return QList<Banner>();
        m_banners = banners;
        m_fetchTime = m_clock();
        co_return *banners;
    } catch (const std::exception &failure) {
        qCDebug(logging::screens).noquote() << u"Error fetching banners: "_s + QString::fromUtf8(failure.what());
    }
    co_return QList<Banner>();
}

QVariantList BannerCache::toVariantList(const QList<Banner> &banners)
{
    QVariantList list;
    for (const Banner &banner : banners)
        list.append(QVariantMap{{u"imageUrl"_s, banner.imageUrl}, {u"redirectUrl"_s, banner.redirectUrl}});
    return list;
}

} // namespace tallyra
