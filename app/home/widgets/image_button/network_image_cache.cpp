#include "network_image_cache.h"

#include "core/channels.h"
#include "core/logging.h"
#include "core/plugin_registry.h"
#include "core/run_detached.h"
#include "main/app_services.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QQmlEngine>
#include <QSaveFile>

#include <qcoro/qcorosignal.h>

#include <memory>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace tallyra {

namespace network_image_cache {

namespace {

QNetworkAccessManager &network()
{
    // Process-wide and never released: a download may outlive the window that asked for it (the picture
    // is kept for the next), and a manager must outlive its replies.
    static auto *manager = new QNetworkAccessManager;
    return *manager;
}

QCoro::Task<QString> cacheFolder(PluginRegistry &plugins)
{
    const ChannelReply reply = co_await plugins.call(channels::paths, u"getApplicationCacheDirectory"_s);
    if (!reply.ok)
        throw std::runtime_error(("No cache folder: " + reply.error).toStdString());
    co_return reply.value.toString() + u"/network_images"_s;
}

} // namespace

QString cacheFile(const QString &folder, const QUrl &address)
{
    const QByteArray key = QCryptographicHash::hash(address.toEncoded(), QCryptographicHash::Sha256).toHex();
    return QDir(folder).filePath(QString::fromLatin1(key));
}

QCoro::Task<QUrl> localCopy(PluginRegistry &plugins, QUrl address)
{
    const QString folder = co_await cacheFolder(plugins);
    const QString path = cacheFile(folder, address);
    if (QFileInfo(path).size() > 0)
        co_return QUrl::fromLocalFile(path);

    QNetworkRequest request(address);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(30000);
    std::unique_ptr<QNetworkReply> reply(network().get(request));
    co_await qCoro(reply.get(), &QNetworkReply::finished);
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status != 200)
        throw std::runtime_error(
            u"%1 answered %2 %3"_s.arg(address.toString()).arg(status).arg(reply->errorString()).toStdString());
    const QByteArray picture = reply->readAll();
    if (QImage::fromData(picture).isNull())
        throw std::runtime_error((address.toString() + u" is no picture"_s).toStdString());

    QDir().mkpath(folder);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(picture) != picture.size() || !file.commit())
        throw std::runtime_error((u"Cannot keep the picture in "_s + path).toStdString());
    co_return QUrl::fromLocalFile(path);
}

} // namespace network_image_cache

void CachedNetworkImage::setSource(const QUrl &source)
{
    if (source == m_source)
        return;
    m_source = source;
    Q_EMIT sourceChanged();
    m_localSource.clear();
    QQmlEngine *engine = qmlEngine(this);
    // Outside the app's views there are no services, and so no cache folder to keep the picture in.
    m_status = source.isEmpty() ? Null : engine ? Loading : Error;
    Q_EMIT statusChanged();
    if (m_status == Loading)
        runDetached(_load(AppServices::of(*engine).plugins(), source));
}

QCoro::Task<void> CachedNetworkImage::_load(PluginRegistry &plugins, QUrl source)
{
    QPointer<CachedNetworkImage> self(this);
    QUrl local;
    try {
        local = co_await network_image_cache::localCopy(plugins, source);
    } catch (const std::exception &failure) {
        qCDebug(logging::screens).noquote() << u"Error loading the picture: "_s + QString::fromUtf8(failure.what());
    }
    if (!self || source != m_source)
        co_return;
    m_localSource = local;
    m_status = local.isEmpty() ? Error : Ready;
    Q_EMIT statusChanged();
}

} // namespace tallyra
