#pragma once

#include <QByteArray>
#include <QMutex>
#include <QString>
#include <QUrl>

#include <optional>

namespace tallyra {

// Procedure answers kept on disk with the validator (ETag) the server gave them, so that asking again
// moves only the revalidation when nothing changed. One file per call: the tag on the first line, then
// the body. Bounded: past `maxBytes` the least recently used answers go. Safe to use from several
// threads; the bodies are read and written on the worker threads that decode them.
class AnswerCache {
public:
    AnswerCache(QString directory, qint64 maxBytes);

    // The name of a call's entry: the same for the same procedure and arguments of the same project.
    static QByteArray keyFor(const QUrl &url, const QByteArray &body);

    // The tag of the held answer, empty when there is none.
    QByteArray tagFor(const QByteArray &key) const;
    // The held answer with spare room for the JSON decoder; nullopt when it is gone or unreadable.
    std::optional<QByteArray> load(const QByteArray &key);
    void store(const QByteArray &key, const QByteArray &tag, const QByteArray &body);
    void forget(const QByteArray &key);

    const QString &directory() const { return m_directory; }
    qint64 maxBytes() const { return m_maxBytes; }

private:
    QString fileFor(const QByteArray &key) const;
    void trim();

    QString m_directory;
    qint64 m_maxBytes;
    mutable QMutex m_mutex;
};

} // namespace tallyra
