#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

namespace tallyra {

class PluginRegistry;

// Raster pictures from the network, kept on disk in the app's cache folder so that a banner is
// downloaded once. Only pictures that decode are kept.
namespace network_image_cache {

// The file a picture's address is kept in, inside `folder` (the app's cache folder, named by `plugins`).
QString cacheFile(const QString &folder, const QUrl &address);

// A local address of the picture: from the cache, or downloaded into it first. Throws std::runtime_error
// when it cannot be had (no answer, an error status, not a picture).
QCoro::Task<QUrl> localCopy(PluginRegistry &plugins, QUrl address);

} // namespace network_image_cache

// The cache as an Image's source: set `source` to a network address, show `localSource` once `status`
// is Ready.
class CachedNetworkImage : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(QUrl localSource READ localSource NOTIFY statusChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)

public:
    enum Status { Null, Loading, Ready, Error };
    Q_ENUM(Status)

    using QObject::QObject;

    QUrl source() const { return m_source; }
    void setSource(const QUrl &source);
    QUrl localSource() const { return m_localSource; }
    Status status() const { return m_status; }

Q_SIGNALS:
    void sourceChanged();
    void statusChanged();

private:
    QCoro::Task<void> _load(PluginRegistry &plugins, QUrl source);

    QUrl m_source;
    QUrl m_localSource;
    Status m_status = Null;
};

} // namespace tallyra
