#include "intro_pager_state.h"

#include <QtGlobal>

namespace tallyra {

void IntroPagerState::setPageTurnDuration(int milliseconds)
{
    milliseconds = qMax(0, milliseconds);
    if (milliseconds == m_pageTurnDuration)
        return;
    m_pageTurnDuration = milliseconds;
    Q_EMIT pageTurnDurationChanged();
}

void IntroPagerState::onPageChanged(int page)
{
    page = qBound(0, page, pages - 1);
    if (page != m_currentPage) {
        m_currentPage = page;
        Q_EMIT currentPageChanged();
    }
    const bool last = page == pages - 1;
    if (last != m_isLastPage) {
        m_isLastPage = last;
        Q_EMIT isLastPageChanged();
    }
}

void IntroPagerState::skipOrBack()
{
    Q_EMIT jumpToPageRequested(m_isLastPage ? 0 : pages - 1);
}

void IntroPagerState::nextOrDone()
{
    if (m_isLastPage)
        done();
    else
        moveToNextPage();
}

void IntroPagerState::moveToNextPage()
{
    Q_EMIT animateToPageRequested(qMin(m_currentPage + 1, pages - 1));
}

} // namespace tallyra
