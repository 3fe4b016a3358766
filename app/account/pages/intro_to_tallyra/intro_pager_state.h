#pragma once

#include "main/screen_controller.h"

namespace tallyra {

// What the two pagers of the introduction pages share: which page is shown, whether it is the last one,
// and what the controls do. The view performs the page moves it is asked for and reports every page
// change back through onPageChanged(), which is the only place the last-page flag is recomputed.
class IntroPagerState : public tallyra::ScreenController {
    Q_OBJECT
    // Named (not creatable) so that the pager view can type the state it is given.
    QML_ELEMENT
    QML_UNCREATABLE("the base of OnBoardingScreenState and IntroToTallyraState")
    Q_PROPERTY(int pageCount READ pageCount CONSTANT)
    Q_PROPERTY(int currentPage READ currentPage NOTIFY currentPageChanged)
    Q_PROPERTY(bool isLastPage READ isLastPage NOTIFY isLastPageChanged)
    // Length of an animated page move (ease in); tests shorten it.
    Q_PROPERTY(int pageTurnDuration READ pageTurnDuration WRITE setPageTurnDuration NOTIFY pageTurnDurationChanged)

public:
    // Page0, Page11, Page1 … Page5 and the features table.
    static constexpr int pages = 8;
    static constexpr int defaultPageTurnDuration = 500;

    using ScreenController::ScreenController;

    int pageCount() const { return pages; }
    int currentPage() const { return m_currentPage; }
    bool isLastPage() const { return m_isLastPage; }
    int pageTurnDuration() const { return m_pageTurnDuration; }
    void setPageTurnDuration(int milliseconds);

    // The view calls this after every page change (swipe, controls, timer).
    Q_INVOKABLE void onPageChanged(int page);
    // "Skip" jumps to the last page; on the last page the same control is "Back" and jumps to the first.
    Q_INVOKABLE void skipOrBack();
    // "Next" moves on one page; on the last page the same control is "Done".
    Q_INVOKABLE void nextOrDone();

Q_SIGNALS:
    void currentPageChanged();
    void isLastPageChanged();
    void pageTurnDurationChanged();
    // For the view: show this page at once.
    void jumpToPageRequested(int page);
    // For the view: move to this page over pageTurnDuration with an ease-in curve.
    void animateToPageRequested(int page);

protected:
    // What "Done" does on this pager.
    virtual void done() = 0;
    void moveToNextPage();

private:
    int m_currentPage = 0;
    bool m_isLastPage = false;
    int m_pageTurnDuration = defaultPageTurnDuration;
};

} // namespace tallyra
