#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

namespace tallyra {

// The splash screen's state: switches analytics collection on and, right after the first frame is
// drawn, decides from the session and the stored enrolment where the app starts.
class SplashScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT

public:
    using QObject::QObject;
    // Called by the view once it exists; the check waits for the view's first frame.
    Q_INVOKABLE void initState(QQuickItem *view);

private:
    QCoro::Task<void> _checkUserSession();
    void _logFeatureUsage(QString htno, QString uid, bool isStudent);
    bool m_checkScheduled = false;
};

} // namespace tallyra
