#pragma once

#include "main/screen_controller.h"

#include <QString>
#include <QUrl>
#include <QVariantList>

namespace tallyra {

// A policy page: who wrote the app, and the support address at the end of the text, whose tap opens the
// user's mail program with a prepared message (a notice says when there is none). The developers are
// named as the developers page names them: from their profiles, each name the build's fallback until the
// backend's profile gives one.
class PolicyPageState : public tallyra::ScreenController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString developerNames READ developerNames NOTIFY developersChanged)
    // True on the page whose text names the developers: it asks the backend for their profiles.
    Q_PROPERTY(bool namesDevelopers MEMBER m_namesDevelopers NOTIFY settingsChanged)
    Q_PROPERTY(QString address READ address CONSTANT)
    // The prepared message's subject.
    Q_PROPERTY(QString subject MEMBER m_subject NOTIFY settingsChanged)
    // How long the "no mail program" notice stays.
    Q_PROPERTY(int noticeMs MEMBER m_noticeMs NOTIFY settingsChanged)

public:
    explicit PolicyPageState(QObject *parent = nullptr);

    // "Aarav Menon and Diya Raghavan": the names of the profiles (see developerProfiles), joined.
    static QString developerNames(const QVariantList &profiles);
    QString developerNames() const { return developerNames(m_profiles); }
    static QString address();
    // "mailto:<address>?subject=…&body=Hello%2C", encoded as mail links require.
    static QUrl mailLink(const QString &subject);

    Q_INVOKABLE void writeToSupport();

Q_SIGNALS:
    void settingsChanged();
    void developersChanged();

protected:
    void start() override;

private:
    QCoro::Task<void> _openMail(QUrl link, int noticeMs);
    QCoro::Task<void> _fetchDevelopers();

    QVariantList m_profiles;
    bool m_namesDevelopers = false;
    QString m_subject;
    int m_noticeMs = 1000;
};

} // namespace tallyra
