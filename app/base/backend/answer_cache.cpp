#include "answer_cache.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace tallyra {

namespace {

// Room the JSON decoder may read past the end of the text (as the transport leaves).
constexpr qsizetype decoderPadding = 64;
// A tag longer than this is not kept (the server's are about 30 bytes).
constexpr qsizetype maxTagBytes = 256;

} // namespace

AnswerCache::AnswerCache(QString directory, qint64 maxBytes) : m_directory(std::move(directory)), m_maxBytes(maxBytes)
{
}

QByteArray AnswerCache::keyFor(const QUrl &url, const QByteArray &body)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(url.toEncoded());
    hash.addData(QByteArrayView("\n", 1));
    hash.addData(body);
    return hash.result().toHex();
}

QString AnswerCache::fileFor(const QByteArray &key) const
{
    return m_directory + QLatin1Char('/') + QString::fromLatin1(key) + QLatin1String(".answer");
}

QByteArray AnswerCache::tagFor(const QByteArray &key) const
{
    QMutexLocker lock(&m_mutex);
    QFile file(fileFor(key));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readLine(maxTagBytes + 2).trimmed();
}

std::optional<QByteArray> AnswerCache::load(const QByteArray &key)
{
    QMutexLocker lock(&m_mutex);
    QFile file(fileFor(key));
    if (!file.open(QIODevice::ReadWrite))
        return std::nullopt;
    const QByteArray tagLine = file.readLine(maxTagBytes + 2);
    if (!tagLine.endsWith('\n'))
        return std::nullopt;
    const qint64 size = file.size() - file.pos();
    QByteArray body;
    body.reserve(qsizetype(size) + decoderPadding);
    body.resize(qsizetype(size));
    if (file.read(body.data(), size) != size)
        return std::nullopt;
    // Marks it as recently used, for trim().
    file.setFileTime(QDateTime::currentDateTimeUtc(), QFileDevice::FileModificationTime);
    return body;
}

void AnswerCache::store(const QByteArray &key, const QByteArray &tag, const QByteArray &body)
{
    if (tag.isEmpty() || tag.size() > maxTagBytes || tag.contains('\n') || body.size() + tag.size() > m_maxBytes)
        return;
    QMutexLocker lock(&m_mutex);
    if (!QDir().mkpath(m_directory))
        return;
    // Written whole under another name and renamed: a reader never sees half an answer.
    QSaveFile file(fileFor(key));
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(tag);
    file.write("\n", 1);
    file.write(body);
    if (file.commit())
        trim();
}

void AnswerCache::forget(const QByteArray &key)
{
    QMutexLocker lock(&m_mutex);
    QFile::remove(fileFor(key));
}

void AnswerCache::trim()
{
    QFileInfoList entries = QDir(m_directory).entryInfoList({QStringLiteral("*.answer")}, QDir::Files);
    qint64 total = 0;
    for (const QFileInfo &entry : entries)
        total += entry.size();
    if (total <= m_maxBytes)
        return;
    std::sort(entries.begin(), entries.end(),
              [](const QFileInfo &a, const QFileInfo &b) { return a.lastModified() < b.lastModified(); });
    for (const QFileInfo &entry : entries) {
        if (total <= m_maxBytes)
            break;
        if (QFile::remove(entry.filePath()))
            total -= entry.size();
    }
}

} // namespace tallyra
