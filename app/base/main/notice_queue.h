#pragma once

#include <QColor>
#include <QObject>
#include <QQueue>
#include <QTimer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace tallyra {

// The bottom notice of the window: notices are shown one at a time, each for the duration its caller
// chose; a new notice waits until the current one has gone. NoticeBar (in the app root) draws the
// current one; screens and controllers only call show...(). Everything runs on the UI thread.
class NoticeQueue : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // True while the current notice is on screen (false while it leaves and between notices).
    Q_PROPERTY(bool showing READ showing NOTIFY currentChanged)
    // The notice on screen (kept while it leaves): kind, title, message, panelColor, bubbleColor for a
    // notice panel; plain, text, color for a plain bar; durationMs for both. Empty when none was shown.
    Q_PROPERTY(QVariantMap current READ current NOTIFY currentChanged)
    // Notices waiting for the current one to go.
    Q_PROPERTY(int pendingCount READ pendingCount NOTIFY pendingCountChanged)
    // Time (ms) a notice takes to come in or to leave, for the bar's animations.
    Q_PROPERTY(int transitionMs READ transitionDuration CONSTANT)

public:
    // The five notice kinds; each has its panel and bubble colour.
    enum Kind { Success, Welcome, Information, Warning, Error };
    Q_ENUM(Kind)

    // Time a notice takes to come in or to leave; the next one arrives after the current has left.
    static constexpr int transitionMs = 250;

    // Not default-constructible, so that QML takes the services' queue from create() (see Navigator).
    explicit NoticeQueue(QObject *parent);
    // The notice queue of the engine's services.
    static NoticeQueue *create(QQmlEngine *engine, QJSEngine *);

    static QColor panelColor(Kind kind);
    static QColor bubbleColor(Kind kind);

    // Queues a notice panel (CustomSnackBar) of a kind with a title and a message, shown for durationMs.
    Q_INVOKABLE void showNotice(tallyra::NoticeQueue::Kind kind, const QString &title, const QString &message,
                                int durationMs);
    // Queues a plain snack bar: one text on a colour, white unless told (the login flows' green and red
    // bars; the policy pages' bold red text on slate).
    Q_INVOKABLE void showText(const QString &text, const QColor &color, int durationMs,
                              const QColor &textColor = Qt::white, bool bold = false);
    // Makes the current notice leave now; the next one follows.
    Q_INVOKABLE void dismiss();
    // Drops the current notice and every waiting one at once.
    Q_INVOKABLE void clear();

    bool showing() const { return m_showing; }
    QVariantMap current() const { return m_current; }
    int pendingCount() const { return int(m_pending.size()); }
    int transitionDuration() const { return transitionMs; }

Q_SIGNALS:
    void currentChanged();
    void pendingCountChanged();

private:
    void enqueue(QVariantMap notice);
    void showNext();
    void leave();

    QQueue<QVariantMap> m_pending;
    QVariantMap m_current;
    bool m_showing = false;
    bool m_busy = false; // a notice is on screen or leaving
    QTimer m_timer;
};

} // namespace tallyra
