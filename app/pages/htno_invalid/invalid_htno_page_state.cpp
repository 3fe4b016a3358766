#include "invalid_htno_page_state.h"

#include "backend/backend_client.h"
#include "main/navigator.h"
#include "widgets/custom_snack_bar/notice_queue.h"

#include <QDebug>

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
    Navigator::instance().pop();
}

void InvalidHtnoPageState::exitToOnboarding()
{
    Navigator::instance().push(u"/onBoradingScreen"_s);
}

void InvalidHtnoPageState::reportIssue()
{
    _ReportIssue(m_hallTicketNumber);
    NoticeQueue::instance().showNotice(NoticeQueue::Warning, u"Issue Notifyed!"_s,
                                       u"Request received to check if HTNO: ["_s + m_hallTicketNumber + u"] exists"_s,
                                       5000);
}

QCoro::Task<void> InvalidHtnoPageState::_ReportIssue(QString number)
{
    // Nobody waits for the report, and the student hears nothing of a failure: the notice has already
    // thanked him. The debug log keeps the reason for whoever looks.
    try {
        RpcCall call = rpc::insert_missing_htno(number);
        co_await supabase().rpc(std::move(call));
    } catch (const std::exception &error) {
        qDebug().noquote() << u"Error reporting the hall ticket number: "_s + QString::fromUtf8(error.what());
    }
}

} // namespace tallyra
