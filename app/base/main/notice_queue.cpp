#include "notice_queue.h"

#include "config/theme/palette.h"
#include "main/app_services.h"

#include <QQmlEngine>

using namespace Qt::Literals::StringLiterals;

namespace tallyra {

NoticeQueue::NoticeQueue(QObject *parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
}

NoticeQueue *NoticeQueue::create(QQmlEngine *engine, QJSEngine *)
{
    NoticeQueue *queue = &AppServices::of(*engine).notices();
    QQmlEngine::setObjectOwnership(queue, QQmlEngine::CppOwnership);
    return queue;
}

QColor NoticeQueue::panelColor(Kind kind)
{
    switch (kind) {
    case Success:
    case Welcome:
        return QColor::fromRgba(palette::successGreen);
    case Information:
        return QColor::fromRgba(palette::noteBlue);
    case Warning:
        return QColor::fromRgba(palette::warningOrange);
    case Error:
        return QColor::fromRgba(palette::errorRed);
    }
    return QColor::fromRgba(palette::noteBlue);
}

QColor NoticeQueue::bubbleColor(Kind kind)
{
    switch (kind) {
    case Success:
    case Welcome:
        return QColor::fromRgba(palette::deepGreen);
    case Information:
        return QColor::fromRgba(palette::noteNavy);
    case Warning:
        return QColor::fromRgba(palette::warningBrown);
    case Error:
        return QColor::fromRgba(palette::errorCrimson);
    }
    return QColor::fromRgba(palette::noteNavy);
}

void NoticeQueue::showNotice(Kind kind, const QString &title, const QString &message, int durationMs)
{
    QVariantMap notice;
    notice.insert(u"plain"_s, false);
    notice.insert(u"kind"_s, int(kind));
    notice.insert(u"title"_s, title);
    notice.insert(u"message"_s, message);
    notice.insert(u"panelColor"_s, panelColor(kind));
    notice.insert(u"bubbleColor"_s, bubbleColor(kind));
    notice.insert(u"durationMs"_s, durationMs);
    enqueue(std::move(notice));
}

void NoticeQueue::showText(const QString &text, const QColor &color, int durationMs, const QColor &textColor, bool bold)
{
    QVariantMap notice;
    notice.insert(u"plain"_s, true);
    notice.insert(u"text"_s, text);
    notice.insert(u"color"_s, color);
    notice.insert(u"textColor"_s, textColor);
    notice.insert(u"bold"_s, bold);
    notice.insert(u"durationMs"_s, durationMs);
    enqueue(std::move(notice));
}

void NoticeQueue::enqueue(QVariantMap notice)
{
    m_pending.enqueue(std::move(notice));
    Q_EMIT pendingCountChanged();
    if (!m_busy)
        showNext();
}

void NoticeQueue::showNext()
{
    if (m_pending.isEmpty()) {
        m_busy = false;
        return;
    }
    m_busy = true;
    m_current = m_pending.dequeue();
    m_showing = true;
    Q_EMIT pendingCountChanged();
    Q_EMIT currentChanged();
    // The duration counts once the notice has fully come in.
    m_timer.disconnect(this);
    connect(&m_timer, &QTimer::timeout, this, &NoticeQueue::leave);
    m_timer.start(transitionMs + std::max(0, m_current.value(u"durationMs"_s).toInt()));
}

void NoticeQueue::leave()
{
    if (!m_showing)
        return;
    m_showing = false;
    Q_EMIT currentChanged();
    m_timer.disconnect(this);
    connect(&m_timer, &QTimer::timeout, this, &NoticeQueue::showNext);
    m_timer.start(transitionMs);
}

void NoticeQueue::dismiss()
{
    leave();
}

void NoticeQueue::clear()
{
    m_timer.stop();
    m_timer.disconnect(this);
    m_pending.clear();
    m_busy = false;
    const bool changed = m_showing || !m_current.isEmpty();
    m_showing = false;
    m_current.clear();
    Q_EMIT pendingCountChanged();
    if (changed)
        Q_EMIT currentChanged();
}

} // namespace tallyra
