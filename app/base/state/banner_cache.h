#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

namespace tallyra {

class AppBackend;
class JsonValue;

// One announcement: its picture and what a press opens (a web link, a screen name, or nothing).
struct Banner {
    QString imageUrl;
    QString redirectUrl;

    friend bool operator==(const Banner &, const Banner &) = default;
};

// The banners of a window's services, kept for a day so that rebuilding the hub does not ask the backend
// each time. Only answers with banners are kept; nothing is written to disk.
class BannerCache {
public:
    using Clock = std::function<QDateTime()>;

    explicit BannerCache(Clock clock = &QDateTime::currentDateTime);

    // The cached list while it is less than 24 whole hours old, else the backend's. Never fails: a failed
    // or malformed answer gives an empty list and leaves the cache as it was.
    QCoro::Task<QList<Banner>> fetchBanners(std::shared_ptr<AppBackend> backend);

    // The banners of an answer of get_active_banners; none when it holds none (null or absent). Throws
    // std::runtime_error for an answer of another shape.
    static std::optional<QList<Banner>> decode(const JsonValue &answer);

    static QVariantList toVariantList(const QList<Banner> &banners);

private:
    Clock m_clock;
    std::optional<QList<Banner>> m_banners;
    QDateTime m_fetchTime;
};

} // namespace tallyra
