#pragma once

#include "intro_pager_state.h"

#include <QTimer>

namespace tallyra {

// The introduction pager opened from the about page: the same pages, turning by themselves every
// autoAdvanceInterval while the pager is open; "Done" and the back button close it.
class IntroToTallyraState : public tallyra::IntroPagerState {
    Q_OBJECT
    QML_ELEMENT
    // Time between automatic page turns; tests shorten it.
    Q_PROPERTY(
        int autoAdvanceInterval READ autoAdvanceInterval WRITE setAutoAdvanceInterval NOTIFY autoAdvanceIntervalChanged)
    Q_PROPERTY(bool autoAdvancing READ autoAdvancing NOTIFY autoAdvancingChanged)

public:
    static constexpr int defaultAutoAdvanceInterval = 10'000;

    explicit IntroToTallyraState(QObject *parent = nullptr);

    int autoAdvanceInterval() const { return m_timer.interval(); }
    void setAutoAdvanceInterval(int milliseconds);
    bool autoAdvancing() const { return m_timer.isActive(); }

    // The timer starts when the view opens; the view stops it when it goes away.
    Q_INVOKABLE void startAutoAdvance();
    Q_INVOKABLE void stopAutoAdvance();
    // The app bar's back button: stops turning, then closes.
    void close() override;

Q_SIGNALS:
    void autoAdvanceIntervalChanged();
    void autoAdvancingChanged();

protected:
    // The pager turns by itself from the moment it opens.
    void start() override;
    void done() override;

private:
    void _autoAdvance();
    QTimer m_timer;
};

} // namespace tallyra
