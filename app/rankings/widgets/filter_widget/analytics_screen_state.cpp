#include "analytics_screen_state.h"

#include "core/logging.h"
#include "core/run_detached.h"
#include "main/notice_queue.h"

#include <QDebug>
#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace tallyra {

namespace {
constexpr int errorMs = 4000;
}

AnalyticsScreenState::AnalyticsScreenState(filters::Family family, QObject *parent)
    : ScreenController(parent), m_family(family)
{
}

void AnalyticsScreenState::setHallTicketNumber(const QString &htno)
{
    if (htno == m_hallTicketNumber)
        return;
    m_hallTicketNumber = htno;
    Q_EMIT hallTicketNumberChanged();
}

void AnalyticsScreenState::start()
{
    m_selection = filters::initialSelection(m_hallTicketNumber);
    addScreenKeys(m_selection);
    m_shownSelection = m_selection;
    Q_EMIT selectionChanged();
    Q_EMIT shownChanged();
    runDetached(_fetchData());
}

void AnalyticsScreenState::applyFilters(const QVariantMap &selection)
{
    m_selection = filters::selection(selection.value(filters::yearKey).toString(),
                                     selection.value(filters::collegeKey).toString(),
                                     selection.value(filters::departmentKey).toString());
    addScreenKeys(m_selection);
    Q_EMIT selectionChanged();
    runDetached(_fetchData());
}

void AnalyticsScreenState::retry()
{
    if (m_fetching)
        return;
    runDetached(_fetchData());
}

void AnalyticsScreenState::setStale(bool stale)
{
    if (stale == m_stale)
        return;
    m_stale = stale;
    Q_EMIT staleChanged();
}

void AnalyticsScreenState::setScreenKey(const QString &key, const QString &value)
{
    m_selection.insert(key, value);
    Q_EMIT selectionChanged();
    runDetached(_fetchData());
}

QCoro::Task<Fetched> AnalyticsScreenState::fetchSelection(QVariantMap selection)
{
    std::optional<RpcCall> call = filters::procedureFor(m_family, selection);
    if (!call) {
        // Unreachable through the offered filters: nothing is fetched and the screen keeps what it shows.
        qCDebug(logging::screens).noquote() << errorPrefix() + filters::invalidCombination;
        co_return Fetched::failed();
    }
    const QString prefix = errorPrefix();
    const Shape shape = answerShape();
    Fetched answer = co_await fetch(std::move(*call), shape, prefix, Loading::Uncounted);
    if (answer && !readable(answer.value()))
        answer = unexpectedAnswer(answer.value(), prefix);
    co_return answer;
}

void AnalyticsScreenState::setSelectionKey(const QString &key, const QString &value)
{
    if (m_selection.value(key).toString() == value)
        return;
    m_selection.insert(key, value);
    Q_EMIT selectionChanged();
}

void AnalyticsScreenState::reportFetchFailure()
{
    notices().showNotice(NoticeQueue::Error, u"Couldn't load the figures"_s, u"The last ones loaded stay shown."_s,
                         errorMs);
}

QCoro::Task<void> AnalyticsScreenState::_fetchData()
{
    if (!filters::procedureFor(m_family, m_selection)) {
        // Unreachable through the offered filters: nothing is fetched and the screen keeps what it shows.
        qCDebug(logging::screens).noquote() << errorPrefix() + filters::invalidCombination;
        co_return;
    }
    const quint64 request = ++m_latestRequest;
    QPointer<AnalyticsScreenState> self(this);
    if (!m_fetching) {
        m_fetching = true;
        beginLoading();
    }
    const QVariantMap wanted = m_selection;
    QVariantMap selection = wanted;
    const Fetched answer = co_await fetchSelection(std::move(selection));
    if (!self || answer.isScreenGone() || request != m_latestRequest)
        co_return;
    if (answer) {
        m_shownSelection = wanted;
        m_answered = true;
        takeAnswer(answer.value());
        Q_EMIT shownChanged();
    }
    m_fetching = false;
    endLoading();
    setStale(!answer);
    if (!answer)
        reportFetchFailure();
}

} // namespace tallyra
