#pragma once

#include "main/screen_controller.h"
#include "models/labelled_figure.h"
#include "widgets/profile_detailes/profile_identity.h"

#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

namespace tallyra {

// The profile tab: who the student is and how he stands, read from the profile map his main screen
// derived. It fetches nothing.
class ProfilePageState : public tallyra::ScreenController {
    Q_OBJECT
    QML_ELEMENT

    // The profile map (a JsonValue).
    Q_PROPERTY(QVariant profile READ profile WRITE setProfile NOTIFY profileChanged)

    Q_PROPERTY(tallyra::ProfileIdentity identity READ identity NOTIFY profileChanged)
    Q_PROPERTY(qreal creditsEarned READ creditsEarned NOTIFY profileChanged)
    Q_PROPERTY(qreal creditsTotal READ creditsTotal NOTIFY profileChanged)
    Q_PROPERTY(QColor creditsColor READ creditsColor NOTIFY profileChanged)
    Q_PROPERTY(tallyra::LabelledFigure cgpa READ cgpa NOTIFY profileChanged)
    Q_PROPERTY(tallyra::LabelledFigure backlogs READ backlogs NOTIFY profileChanged)
    Q_PROPERTY(tallyra::LabelledFigure status READ status NOTIFY profileChanged)
    // The progression chart's inputs.
    Q_PROPERTY(QVariantMap sgpaBySemester READ sgpaBySemester NOTIFY profileChanged)
    Q_PROPERTY(qreal chartCgpa READ chartCgpa NOTIFY profileChanged)
    Q_PROPERTY(bool passed READ passed NOTIFY profileChanged)
    // A failed student sees his backlogs per semester instead of his ranks.
    Q_PROPERTY(bool failed READ failed NOTIFY profileChanged)
    Q_PROPERTY(QVariantMap backlogsBySemester READ backlogsBySemester NOTIFY profileChanged)
    // Four ScopeRanks.
    Q_PROPERTY(QVariantList ranks READ ranks NOTIFY profileChanged)

public:
    using ScreenController::ScreenController;

    QVariant profile() const { return QVariant::fromValue(m_profile); }
    void setProfile(const QVariant &profile);

    ProfileIdentity identity() const;
    qreal creditsEarned() const;
    qreal creditsTotal() const;
    QColor creditsColor() const;
    LabelledFigure cgpa() const;
    LabelledFigure backlogs() const;
    LabelledFigure status() const;
    QVariantMap sgpaBySemester() const;
    qreal chartCgpa() const;
    bool passed() const;
    bool failed() const;
    QVariantMap backlogsBySemester() const;
    QVariantList ranks() const;

Q_SIGNALS:
    void profileChanged();

private:
    JsonValue m_profile;
};

} // namespace tallyra
