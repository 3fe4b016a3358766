#include "intro_to_tallyra_state.h"

#include "main/navigator.h"

namespace tallyra {

IntroToTallyraState::IntroToTallyraState(QObject *parent) : IntroPagerState(parent)
{
    m_timer.setInterval(defaultAutoAdvanceInterval);
    connect(&m_timer, &QTimer::timeout, this, &IntroToTallyraState::_autoAdvance);
}

void IntroToTallyraState::setAutoAdvanceInterval(int milliseconds)
{
    milliseconds = qMax(1, milliseconds);
    if (milliseconds == m_timer.interval())
        return;
    m_timer.setInterval(milliseconds); // a running timer starts counting again
    Q_EMIT autoAdvanceIntervalChanged();
}

void IntroToTallyraState::startAutoAdvance()
{
    if (m_timer.isActive())
        return;
    m_timer.start();
    Q_EMIT autoAdvancingChanged();
}

void IntroToTallyraState::stopAutoAdvance()
{
    if (!m_timer.isActive())
        return;
    m_timer.stop();
    Q_EMIT autoAdvancingChanged();
}

void IntroToTallyraState::close()
{
    stopAutoAdvance();
    navigator().pop();
}

void IntroToTallyraState::start()
{
    startAutoAdvance();
}

void IntroToTallyraState::done()
{
    close();
}

void IntroToTallyraState::_autoAdvance()
{
    if (isLastPage())
        Q_EMIT jumpToPageRequested(0);
    else
        moveToNextPage();
}

} // namespace tallyra
