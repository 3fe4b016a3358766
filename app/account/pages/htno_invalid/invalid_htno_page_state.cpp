#include "invalid_htno_page_state.h"

#include "core/run_detached.h"
#include "main/navigator.h"
#include "main/notice_queue.h"

using namespace Qt::Literals::StringLiterals;

namespace tallyra {

void InvalidHtnoPageState::setHallTicketNumber(const QString &number)
{
    if (number == m_hallTicketNumber)
        return;
    m_hallTicketNumber = number;
    Q_EMIT hallTicketNumberChanged();
}

void InvalidHtnoPageState::update()
{
    navigator().pop();
}

void InvalidHtnoPageState::exitToOnboarding()
{
    navigator().push(destination::onBoardingScreen());
}

void InvalidHtnoPageState::reportIssue()
{
    runDetached(_reportIssue(m_hallTicketNumber));
    notices().showNotice(NoticeQueue::Warning, u"Issue Notifyed!"_s,
                         u"Request received to check if HTNO: ["_s + m_hallTicketNumber + u"] exists"_s, 5000);
}

QCoro::Task<void> InvalidHtnoPageState::_reportIssue(QString number)
{
    // Nobody waits for the report, and the student hears nothing of a failure: the notice has already
    // thanked him. The debug log keeps the reason for whoever looks.
    co_await fetch(rpc::insert_missing_htno(number), Shape::Any, u"Error reporting the hall ticket number: "_s);
}

} // namespace tallyra
