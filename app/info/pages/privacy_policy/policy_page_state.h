#pragma once

#include "main/screen_controller.h"

#include <QString>
#include <QUrl>

namespace tallyra {

// A policy page: who wrote the app (the build's developer names), and the support address at the end of
// the text, whose tap opens the user's mail program with a prepared message (a notice says when there is
// none).
class PolicyPageState : public tallyra::ScreenController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString developerNames READ developerNames CONSTANT)
    Q_PROPERTY(QString address READ address CONSTANT)
    // The prepared message's subject.
    Q_PROPERTY(QString subject MEMBER m_subject NOTIFY settingsChanged)
    // How long the "no mail program" notice stays.
    Q_PROPERTY(int noticeMs MEMBER m_noticeMs NOTIFY settingsChanged)

public:
    using ScreenController::ScreenController;

    // "Aarav Menon and Diya Raghavan", from the developers' fallback profiles.
    static QString developerNames();
    static QString address();
    // "mailto:<address>?subject=…&body=Hello%2C", encoded as mail links require.
    static QUrl mailLink(const QString &subject);

    Q_INVOKABLE void writeToSupport();

Q_SIGNALS:
    void settingsChanged();

private:
    QCoro::Task<void> _openMail(QUrl link, int noticeMs);

    QString m_subject;
    int m_noticeMs = 1000;
};

} // namespace tallyra
