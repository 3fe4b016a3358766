#pragma once

#include "main/screen_controller.h"

#include <QVariantList>

namespace tallyra {

// The developers page: fetches the profiles once when it opens; without any (a failed call, no
// "developers" or an empty object) the page shows its warning.
class DeveloperState : public tallyra::ScreenController {
    Q_OBJECT
    QML_ELEMENT
    // The two profiles with the build's fallbacks filled in, each {key, pic, name, github, linkedin}.
    Q_PROPERTY(QVariantList profiles READ profiles NOTIFY profilesChanged)
    // The fetch is over and brought no developers.
    Q_PROPERTY(bool warning READ warning NOTIFY profilesChanged)

public:
    using ScreenController::ScreenController;

    QVariantList profiles() const { return m_profiles; }
    bool warning() const { return m_warning; }

    // A profile link, opened outside the app.
    Q_INVOKABLE void openLink(const QString &url) const;

Q_SIGNALS:
    void profilesChanged();

protected:
    void start() override;

private:
    QCoro::Task<void> _fetchData();

    QVariantList m_profiles;
    bool m_warning = false;
};

} // namespace tallyra
